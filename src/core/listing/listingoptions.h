// What a listing reads beyond the file system: the creator versions of the
// documents whose application it knows, how long one Illustrator document
// may take, and whether the items file managers keep out of sight are
// listed. The window makes it from the settings, the command line from its
// flags; the default reads no document at all and lists what a file
// manager shows.
#pragma once

#include <QtGlobal>

struct ListingOptions {
    bool inDesignVersions = false;
    bool illustratorVersions = false;
    // Seconds one Illustrator document may be searched for its version;
    // 0 or less for no limit.
    qint64 illustratorTimeLimitSecs = 1;
    // The creators of other documents a print shop receives (PDF, EPS,
    // Photoshop, TIFF, JPEG, PNG, IDML), each within the same time limit.
    bool otherCreators = false;
    // Rows take the system's kind by name at once, and a kind that means
    // opening the document is left to be read apart (the window reads those
    // on worker threads); otherwise every kind is read as its row is made.
    bool readKindsApart = false;
    // Dot-files and the names in a folder's `.hidden` file are listed too,
    // in the same order as the others.
    bool showHidden = false;

    bool operator==(const ListingOptions &) const = default;
};

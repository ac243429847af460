// What a listing reads beyond the file system: the creator versions of the
// documents whose application it knows, and how long one Illustrator
// document may take. The window makes it from the settings, the command
// line from its flags; the default reads no document at all.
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

    bool operator==(const ListingOptions &) const = default;
};

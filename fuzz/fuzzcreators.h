// What must hold of any creator read from a hostile file: a Kind text that
// says the type and one line of at most the longest creator's length.
#pragma once

#include "fuzzsupport.h"
#include "versions/creatorname.h"
#include "versions/creators.h"

namespace FuzzCreators {

inline void check(const FileItem &item)
{
    ListingOptions options;
    options.otherCreators = true;
    options.illustratorTimeLimitSecs = 0;
    const std::optional<Creators::Creator> found = Creators::read(item, options);
    if (!found)
        return;
    FUZZ_CHECK(!found->type.isEmpty());
    FUZZ_CHECK(found->shown.startsWith(found->type + QLatin1String(" from ")));
    for (const QString *text : {&found->creator, &found->producer, &found->shown}) {
        FUZZ_CHECK(!text->contains(QLatin1Char('\n')) && !text->contains(QLatin1Char('\r')));
        FUZZ_CHECK(CreatorName::cleaned(*text) == *text);
    }
    // The type, " from ", and a name: a product name or a cut text.
    FUZZ_CHECK(found->shown.size() <= found->type.size() + 6 + 2 * CreatorName::kLongest + 1);
}

} // namespace FuzzCreators

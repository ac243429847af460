// How Photoshop's releases are named, for the creators of the documents it
// makes and places.
#pragma once

#include "versions/release.h"

#include <QString>

namespace Photoshop {

// "CS6" was 13, "CC 2019" 20, "2024" 25.
const ProductNames::Names &productNames();

// "Photoshop " and the product name with the version, "Photoshop CS6
// (13.0)", "Photoshop 2024 (25.0)"; "Photoshop 7.0" before the named
// products; empty for a major version below 1.
QString label(const Release &release);

} // namespace Photoshop

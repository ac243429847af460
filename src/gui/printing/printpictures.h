// The four pictures of the printed pages: the disclosure triangles and the
// sort arrows. Each is read from the resources on first use and kept for the
// rest of the run.
#pragma once

#include "drawing/vectorpicture.h"

namespace PrintPictures {
// Triangle of an open folder row.
const VectorPicture &ArrowDown();
// Triangle of a closed folder row.
const VectorPicture &ArrowLeft();
// Arrow of a column sorted descending.
const VectorPicture &SortDown();
// Arrow of a column sorted ascending.
const VectorPicture &SortUp();
} // namespace PrintPictures

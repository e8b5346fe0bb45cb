#pragma once

#include "sgbwriter/SgbiWriter.h"

// Documents the tests, the fuzz seeds and the sgbwriter command share.
namespace sgbwriter
{

// One plain "SGNode", no sequences: the smallest complete document.
Document makeMinimalDocument();

// A root node with a property record of each of the 28 kinds, two sequences (the first with
// callback and sound channels, chained to the second), tracks with keyframes of every kind that
// carries a keyframe value, and a child bound to the document root.
Document makeEveryKindDocument();

// A root whose child is a sub-document placeholder ("SGBFile") naming `subDocumentName`, with
// an extra property that overrides the sub-document root's declared "visible".
Document makeEmbeddingDocument(const std::string& subDocumentName);

} // namespace sgbwriter

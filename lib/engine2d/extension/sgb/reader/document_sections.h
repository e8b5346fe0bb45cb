#pragma once

#include "core/base/SGArray.h"
#include "extension/sgb/format/DocumentCursor.h"

// The document-level sections a StageBuilder document starts with: the header and the
// timeline sequences. The node tree follows them.
namespace engine2d::extension::sgb
{

// Reads the magic, the version and the script-controlled flag. False for data too short for
// the magic or with another magic (no message: it is not a document), for another version
// (logs "WARNING! Incompatible sgbi file version (file: %d reader: %d)") and when the cursor
// fails.
bool readHeader(DocumentCursor& cursor, bool& isScriptControlled);

// Reads the sequence records into `sequences` (new `SGBSequence`s with their callback and sound
// channels) and the auto-play sequence id. In a script-controlled document every callback
// keyframe also adds "<target type>:<name>" to `keyframeCallbacks`. False when the cursor
// fails; the arrays may then hold part of the section.
bool readSequences(DocumentCursor& cursor, bool isScriptControlled, SGArray& sequences,
                   SGArray& keyframeCallbacks, int& autoPlaySequenceId);

} // namespace engine2d::extension::sgb

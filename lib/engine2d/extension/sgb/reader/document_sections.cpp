/*
 * Reads the opening sections of a StageBuilder document from a DocumentCursor, strictly in byte
 * order. readHeader must run first: it accepts or refuses the data and yields the
 * script-controlled flag that readSequences needs. readSequences then builds one SGBSequence per
 * record and uses readChannel for both its callback and its sound channel, with a lambda that
 * reads the value part of a keyframe. Failure is held in the cursor, so loops stop on hasFailed()
 * and each function turns it into its return value at the end.
 */
#include "extension/sgb/reader/document_sections.h"

#include "core/base/SGString.h"
#include "core/log/SGLog.h"
#include "extension/sgb/format/sgb_format.h"
#include "extension/sgb/values/SGBKeyframe.h"
#include "extension/sgb/values/SGBSequence.h"
#include "extension/sgb/values/SGBSequenceProperty.h"

#include <algorithm>

namespace engine2d::extension::sgb
{

namespace
{

// The fewest bytes each record can take (one per compact integer, packed float and string
// reference), so counts are checked against the bytes left before any loop runs.
constexpr size_t kMinSequenceBytes = 6;
// Time, name reference and target type.
constexpr size_t kMinCallbackKeyframeBytes = 3;
// Time, sound reference and three packed floats.
constexpr size_t kMinSoundKeyframeBytes = 5;

// The channel's keyframes, each with a time and an array of texts as its value; null for a
// count of 0.
template <typename ReadValue>
SGBSequenceProperty* readChannel(DocumentCursor& cursor, const char* what, size_t minKeyframeBytes,
                                 ReadValue readValue)
{
    // The minimum size lets readCount refuse a count that the bytes left could not hold.
    const uint32_t count = cursor.readCount(what, minKeyframeBytes);
    if (count == 0)
    {
        return nullptr;
    }
    SGBSequenceProperty* channel = SGBSequenceProperty::create();
    // The failure test ends the loop early. The keyframe being read when the cursor failed is
    // still added, so a channel counts as complete only while the cursor has not failed.
    for (uint32_t i = 0; i < count && !cursor.hasFailed(); ++i)
    {
        SGBKeyframe* keyframe = SGBKeyframe::create();
        keyframe->setTime(cursor.readPackedFloat());
        SGArray* value = SGArray::create();
        // The time comes before the value in the data, so this call must stay after setTime.
        readValue(*value);
        keyframe->setValue(value);
        channel->getKeyframes()->addObject(keyframe);
    }
    return channel;
}

} // namespace

bool readHeader(DocumentCursor& cursor, bool& isScriptControlled)
{
    // An empty document is a file that could not be read, which its reader has logged.
    const bool isEmpty = cursor.bytesLeft() == 0;
    if (cursor.bytesLeft() < kMagicSize)
    {
        if (!isEmpty)
        {
            SGLogLoadFailure(kStageBuilderReaderName, cursor.getName(),
                             "not a StageBuilder document: too short for its magic");
        }
        return false;
    }
    // Raw bytes are read one by one, which the size check above has already covered.
    uint8_t magic[kMagicSize] = {};
    for (uint8_t& byte : magic)
    {
        byte = cursor.readRawByte();
    }
    if (!std::equal(magic, magic + kMagicSize, kMagic))
    {
        SGLogLoadFailure(kStageBuilderReaderName, cursor.getName(),
                         "not a StageBuilder document: wrong magic");
        return false;
    }
    const uint32_t version = cursor.readCompactUnsigned();
    // Checked before the comparison, so a truncated version number is not reported as an
    // incompatible version.
    if (cursor.hasFailed())
    {
        return false;
    }
    // Only an exact match passes; older and newer versions are refused alike.
    if (version != kVersion)
    {
        SGLogLoadFailure(
            kStageBuilderReaderName, cursor.getName(),
            "WARNING! Incompatible sgbi file version (file: " + std::to_string(version) +
                " reader: " + std::to_string(kVersion) + ")");
        return false;
    }
    // The output is written only once magic and version have matched; on the earlier returns the
    // caller's variable keeps its value.
    isScriptControlled = cursor.readRawBool();
    return !cursor.hasFailed();
}

bool readSequences(DocumentCursor& cursor, bool isScriptControlled, SGArray& sequences,
                   SGArray& keyframeCallbacks, int& autoPlaySequenceId)
{
    const uint32_t count = cursor.readCount("sequence", kMinSequenceBytes);
    for (uint32_t i = 0; i < count && !cursor.hasFailed(); ++i)
    {
        SGBSequence* sequence = SGBSequence::create();
        // The setter calls follow the record layout: duration, name, id, chained id, callback
        // channel, sound channel. Reordering them would read the wrong bytes.
        sequence->setDuration(cursor.readPackedFloat());
        sequence->setName(cursor.readStringRef());
        sequence->setSequenceId(static_cast<int>(cursor.readCompactUnsigned()));
        // Signed, unlike the sequence's own id, because -1 means that no sequence follows.
        sequence->setChainedSequenceId(cursor.readCompactSigned());
        sequence->setCallbackChannel(readChannel(
            cursor, "callback keyframe", kMinCallbackKeyframeBytes, [&](SGArray& value) {
                // Name and type go into locals first so that they are read in data order; as
                // arguments of one call their order of evaluation would be unspecified.
                const std::string name = cursor.readStringRef();
                const int targetType = static_cast<int>(cursor.readCompactUnsigned());
                value.addObject(SGString::create(name));
                value.addObject(SGString::createFromFormat("%d", targetType));
                if (isScriptControlled)
                {
                    // A target type of 1 with the name "onHit" is listed as "1:onHit". The list is
                    // shared by the whole document, so entries of all sequences follow each other
                    // in reading order.
                    keyframeCallbacks.addObject(
                        SGString::createFromFormat("%d:%s", targetType, name.c_str()));
                }
            }));
        sequence->setSoundChannel(
            readChannel(cursor, "sound keyframe", kMinSoundKeyframeBytes, [&](SGArray& value) {
                value.addObject(SGString::create(cursor.readStringRef()));
                for (int number = 0; number < 3; ++number)
                {
                    // The numbers are kept as texts with six decimals: 0.5 becomes "0.500000".
                    value.addObject(SGString::createFromFormat(
                        "%f", static_cast<double>(cursor.readPackedFloat())));
                }
            }));
        sequences.addObject(sequence);
    }
    // The id follows the last sequence record, so it can be read only after the loop. It is
    // assigned even when the cursor has failed, and then only the return value tells.
    autoPlaySequenceId = cursor.readCompactSigned();
    return !cursor.hasFailed();
}

} // namespace engine2d::extension::sgb

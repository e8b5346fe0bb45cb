// Parses arbitrary bytes as XML and reads every event's data.
#include "core/xml/SGSAXDelegator.h"
#include "core/xml/SGSAXParser.h"
#include "quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace
{

class TouchingDelegator : public engine2d::SGSAXDelegator
{
public:
    void startElement(engine2d::SGSAXParser*, const char* name, const char** attributes) override
    {
        m_sum += std::strlen(name);
        // A null pointer ends the array, so even an element without attributes needs an array
        // here, not null.
        for (int i = 0; attributes[i] != nullptr; ++i)
        {
            m_sum += std::strlen(attributes[i]);
        }
    }
    void endElement(engine2d::SGSAXParser*, const char* name) override
    {
        m_sum += std::strlen(name);
    }
    void textHandler(engine2d::SGSAXParser*, const char* text, int length) override
    {
        // The length alone bounds the text, so no terminator is needed; the cast makes byte 0xFF
        // add 255 rather than a negative number.
        for (int i = 0; i < length; ++i)
        {
            m_sum += static_cast<unsigned char>(text[i]);
        }
    }

private:
    size_t m_sum = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Declared before the parser so that it is destroyed after it, since the parser is given its
    // address.
    TouchingDelegator delegator;
    engine2d::SGSAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(&delegator);
    parser.parse(reinterpret_cast<const char*>(data), size);
    return 0;
}

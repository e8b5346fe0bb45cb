/*
 * Turns the plain map structures into TMX and tileset XML text. tmxText walks the map in a fixed
 * order, properties, tilesets, layers, then object groups, and streams each part into one string.
 * Cell data goes through layerDataText, which either lists the gids as text or packs them into
 * bytes that are optionally deflated and then Base64-encoded. Inline tilesets and external tileset
 * files share writeTileset, so both have the same form.
 */
#include "tilemapwriter/TmxWriter.h"

#include <zlib.h>

#include <sstream>

namespace tilemapwriter
{
namespace
{

// Each 3 bytes become 4 characters of 6 bits; a shorter tail is padded with '='. Empty input gives
// an empty string.
std::string base64(const std::string& bytes)
{
    static const char kAlphabet[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    size_t i = 0;
    // Written as i + 2 < size because size - 2 would wrap for inputs under two bytes.
    for (; i + 2 < bytes.size(); i += 3)
    {
        // The uint8_t casts stop bytes of 0x80 and above from being sign-extended over their
        // neighbours where char is signed.
        const uint32_t n = static_cast<uint8_t>(bytes[i]) << 16 |
                           static_cast<uint8_t>(bytes[i + 1]) << 8 |
                           static_cast<uint8_t>(bytes[i + 2]);
        for (int shift = 18; shift >= 0; shift -= 6)
        {
            out += kAlphabet[(n >> shift) & 63];
        }
    }
    const size_t rest = bytes.size() - i;
    if (rest > 0)
    {
        // The missing low bytes count as zero. A single byte 01 gives n = 0x010000, whose top two
        // 6-bit groups are 0 and 16, so the result is "AQ==".
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (rest == 2)
        {
            n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        }
        out += kAlphabet[(n >> 18) & 63];
        out += kAlphabet[(n >> 12) & 63];
        out += rest == 2 ? kAlphabet[(n >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

// Deflates with a zlib (windowBits 15) or gzip (31) wrapper.
std::string deflateBytes(const std::string& bytes, int windowBits)
{
    // Zero initialization leaves the allocator hooks null, which makes zlib use its default ones.
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The bound depends on the initialized stream, so it is taken after deflateInit2. A buffer
    // this large lets the single Z_FINISH call below take all the input without a loop.
    std::string out(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    // Cuts the unused end of the buffer; total_out is read before deflateEnd releases the stream's
    // state.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Writes nothing for an empty list, so callers need no check of their own. The indent lets the
// same code serve map, layer, tile and object level.
void writeProperties(std::ostringstream& out, const Properties& properties, const char* indent)
{
    if (properties.empty())
    {
        return;
    }
    out << indent << "<properties>\n";
    for (const auto& [name, value] : properties)
    {
        out << indent << " <property name=\"" << name << "\" value=\"" << value << "\"/>\n";
    }
    out << indent << "</properties>\n";
}

void writeTileset(std::ostringstream& out, const TmxTileset& tileset, bool withFirstGid)
{
    out << " <tileset";
    if (withFirstGid)
    {
        out << " firstgid=\"" << tileset.firstGid << "\"";
    }
    out << " name=\"" << tileset.name << "\" tilewidth=\"" << tileset.tileWidth
        << "\" tileheight=\"" << tileset.tileHeight << "\" spacing=\"" << tileset.spacing
        << "\" margin=\"" << tileset.margin << "\">\n";
    out << "  <image source=\"" << tileset.image << "\"/>\n";
    for (const auto& [id, properties] : tileset.tileProperties)
    {
        out << "  <tile id=\"" << id << "\">\n";
        writeProperties(out, properties, "   ");
        out << "  </tile>\n";
    }
    out << " </tileset>\n";
}

} // namespace

// The XML and CSV branches return early; only the three Base64 encodings reach the byte packing
// below.
std::string layerDataText(const std::vector<uint32_t>& gids, Encoding encoding)
{
    if (encoding == Encoding::kXml)
    {
        std::ostringstream out;
        for (uint32_t gid : gids)
        {
            // Gid 0 marks an empty cell. The element is still written, since a cell's position
            // comes only from its place in the sequence.
            out << (gid != 0 ? "<tile gid=\"" + std::to_string(gid) + "\"/>" : "<tile/>");
        }
        return out.str();
    }
    if (encoding == Encoding::kCsv)
    {
        std::ostringstream out;
        for (size_t i = 0; i < gids.size(); ++i)
        {
            out << (i > 0 ? "," : "") << gids[i];
        }
        return out.str();
    }
    std::string bytes;
    for (uint32_t gid : gids)
    {
        for (int shift = 0; shift < 32; shift += 8)
        {
            // Lowest byte first, independent of the host's byte order: gid 258 becomes 02 01 00
            // 00.
            bytes += static_cast<char>((gid >> shift) & 0xFF);
        }
    }
    // Plain kBase64 matches neither branch and is encoded uncompressed.
    if (encoding == Encoding::kBase64Gzip)
    {
        bytes = deflateBytes(bytes, 31);
    }
    else if (encoding == Encoding::kBase64Zlib)
    {
        bytes = deflateBytes(bytes, 15);
    }
    return base64(bytes);
}

std::string tilesetText(const TmxTileset& tileset)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // The file's own first gid; the referring map's value takes precedence.
    TmxTileset own = tileset;
    // Changes only the local copy, so the caller's tileset keeps the first gid that the map text
    // uses.
    own.firstGid = 1;
    writeTileset(out, own, true);
    return out.str();
}

std::string tmxText(const TmxMap& map)
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out << "<map version=\"1.0\" orientation=\"" << map.orientation << "\" width=\"" << map.width
        << "\" height=\"" << map.height << "\" tilewidth=\"" << map.tileWidth << "\" tileheight=\""
        << map.tileHeight << "\">\n";
    writeProperties(out, map.properties, " ");
    for (const TmxTileset& tileset : map.tilesets)
    {
        if (tileset.source.empty())
        {
            writeTileset(out, tileset, true);
        }
        else
        {
            // For an external tileset only these two attributes go into the map; its name, sizes,
            // image and tile properties appear only in the text from tilesetText.
            out << " <tileset firstgid=\"" << tileset.firstGid << "\" source=\"" << tileset.source
                << "\"/>\n";
        }
    }
    for (const TmxLayer& layer : map.layers)
    {
        out << " <layer name=\"" << layer.name << "\" width=\"" << layer.width << "\" height=\""
            << layer.height << "\"";
        if (!layer.visible.empty())
        {
            out << " visible=\"" << layer.visible << "\"";
        }
        if (!layer.opacity.empty())
        {
            out << " opacity=\"" << layer.opacity << "\"";
        }
        // One non-zero offset brings out both attributes: offsets 3 and 0 give x 3 and y 0.
        if (layer.offsetX != 0 || layer.offsetY != 0)
        {
            out << " x=\"" << layer.offsetX << "\" y=\"" << layer.offsetY << "\"";
        }
        out << ">\n";
        writeProperties(out, layer.properties, "  ");
        // Indexed by the Encoding value, so the entries must stay in the enum's order, and a new
        // encoding needs an entry here. The last, empty one is kXml, whose data element has no
        // encoding attribute.
        static const char* const kEncodings[] = {
            " encoding=\"base64\"", " encoding=\"base64\" compression=\"gzip\"",
            " encoding=\"base64\" compression=\"zlib\"", " encoding=\"csv\"", ""};
        // The line breaks and indent around the cell data become part of the element's text.
        out << "  <data" << kEncodings[static_cast<int>(layer.encoding)] << ">\n   "
            << layerDataText(layer.gids, layer.encoding) << "\n  </data>\n";
        out << " </layer>\n";
    }
    for (const TmxObjectGroup& group : map.objectGroups)
    {
        // Unlike a layer's, a group's offsets are written even when both are zero.
        out << " <objectgroup name=\"" << group.name << "\" x=\"" << group.offsetX << "\" y=\""
            << group.offsetY << "\">\n";
        writeProperties(out, group.properties, "  ");
        for (const TmxObject& object : group.objects)
        {
            out << "  <object name=\"" << object.name << "\" type=\"" << object.type << "\" x=\""
                << object.x << "\" y=\"" << object.y << "\" width=\"" << object.width
                << "\" height=\"" << object.height << "\">\n";
            writeProperties(out, object.properties, "   ");
            if (!object.polygon.empty())
            {
                out << "   <polygon points=\"" << object.polygon << "\"/>\n";
            }
            out << "  </object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

} // namespace tilemapwriter

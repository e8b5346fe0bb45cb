/*
 * Turns a scene tree into compact JSON text or CSB bytes; for CSB the tree is laid out in a second
 * document, encoded from there, and the header is stamped once the bytes exist.
 */
#include "scenewriter/SceneLayout.h"

#include "csbconverter/csb_layouts.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace scenewriter
{

std::string writeSceneJson(const rapidjson::Value& scene)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    scene.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::vector<uint8_t> writeCsbDocument(const rapidjson::Value& tree,
                                      const engine2d::extension::CsbOptions& options)
{
    std::vector<uint8_t> bytes = engine2d::extension::writeCsb(tree, options);
    // Runs whatever writeCsb returned, so it also receives an empty vector when there are no
    // bytes.
    engine2d::extension::stampCsbHeader(bytes, "scenewriter");
    return bytes;
}

std::vector<uint8_t> writeSceneCsb(const rapidjson::Value& scene,
                                   const engine2d::extension::CsbOptions& options)
{
    rapidjson::Document laidOut;
    csbconverter::layoutCsbScene(scene, laidOut);
    return writeCsbDocument(laidOut, options);
}

} // namespace scenewriter

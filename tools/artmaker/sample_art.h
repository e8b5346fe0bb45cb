#pragma once

#include <string>

namespace artmaker
{

// The card sheet "cards": "card_front.png" and "card_back.png" (100 x 140), "card_glow.png"
// (a soft halo 20 pixels wider and taller), "emblem_1.png" to "emblem_5.png" (64 x 64, one
// per card of the sample table, in table order) and "pip.png" (white, for tinting).
bool writeCardSheet(const std::string& folder, std::string& error);

// The sheet "spark" of frames "spark_0.png" to "spark_7.png" (64 x 64, a turning, pulsing
// star) and the animation list "spark_animations.plist" naming them as the animation "spark".
bool writeSparkAnimation(const std::string& folder, std::string& error);

// The sheet "character" of a small figure's parts, each drawn upright around its own joint:
// "char_body.png" (40 x 64), "char_head.png" (44 x 44), "char_arm.png" (14 x 44) and
// "char_leg.png" (16 x 48). The armature writer's character places them.
bool writeCharacterSheet(const std::string& folder, std::string& error);

} // namespace artmaker

#pragma once

namespace engine2d
{

// Gives the director its statistics labels (character-map labels over the built-in digits)
// and the debug log sink its overlay label (a system-font label). Call once at start-up,
// before the GL view is attached; tests call it in their fixtures.
void installEngineLabels();

// Takes both factories away again.
void uninstallEngineLabels();

} // namespace engine2d

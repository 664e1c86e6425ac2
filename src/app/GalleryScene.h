#pragma once

class Engine;
class Node;

// The gallery: every sprite of the asset manifest in pages of a grid (tap
// one for its name and size), a sample sentence in each of the nine
// languages a player can choose (tap one to draw every text with that
// language's face), large single glyphs that show whether the CJK fonts
// are there, a button that counts its clicks, a toggle, an object to drag,
// a nine-slice and a filled image. It is the tool for checking new art.
namespace GalleryScene {

constexpr const char* kName = "Gallery";

void Register(Engine& engine);
void Build(Node* root);

} // namespace GalleryScene

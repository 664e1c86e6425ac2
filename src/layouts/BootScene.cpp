#include "game/Init.h"
#include "layouts/StartupScenes.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/ScreenAnchor.h"
#include "ui/UiKit.h"

using namespace UiKit;

void BuildBootScene(Node* root)
{
    // The boot scene lasts one frame; it shows the same background as the
    // intro so the start looks like one continuous screen.
    Node* canvas = AddNode(root, "Canvas", {}, kCanvas);
    ScreenAnchor::Fill(AddImage(canvas, "Background", "Sprites/UI/background", {}, kCanvas)->GetNode());
    AddNode(root, "Init")->AddComponent<Init>();
}

const std::vector<std::string>& FirstScreensPictures()
{
    static const std::vector<std::string> pictures { "Sprites/UI/background", "Sprites/Title/logo_glow",
        "Sprites/Title/logo", "Sprites/Missions/bar_back", "Sprites/Missions/bar_fill" };
    return pictures;
}

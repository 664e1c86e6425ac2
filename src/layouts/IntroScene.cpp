/*
 * Builds the intro's node tree and connects it to the Intro component. The background comes first,
 * then glow, logo and loading bar, so later pieces draw over earlier ones. Two shared clips drive
 * the glow and the logo through Animators, and Intro, beside the canvas under the root, receives
 * the bar's fill and the empty caption.
 */
#include "layouts/StartupScenes.h"
#include "platform/engine/Animator.h"
#include "platform/engine/CanvasGroup.h"
#include "platform/engine/Image.h"
#include "platform/engine/Node.h"
#include "platform/engine/ScreenAnchor.h"
#include "screens/Intro.h"
#include "ui/UiKit.h"

using namespace UiKit;

namespace {

// The logo settles in from slightly small while it fades in, and the glow
// behind it breathes slowly for as long as the intro lasts.
const AnimationClip& LogoClip()
{
    // The Animator keeps only a pointer to the clip, so the clip is static and outlives any scene
    // that plays it.
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "IntroLogo";
        c.duration = 0.7f;
        // The path is relative to the animated node: "Logo" must match the child's name in
        // BuildIntroScene, while "" is the node itself.
        auto& scale = c.AddTrack("Logo", AnimationClip::Property::Scale, AnimationClip::Curve::EaseOut);
        scale.keys = { { 0.0f, 0.82f }, { 0.7f, 1.0f } };
        auto& alpha = c.AddTrack("", AnimationClip::Property::Alpha, AnimationClip::Curve::EaseOut);
        alpha.keys = { { 0.0f, 0.0f }, { 0.45f, 1.0f } };
        return c;
    }();
    return clip;
}

const AnimationClip& GlowClip()
{
    static const AnimationClip clip = [] {
        AnimationClip c;
        c.name = "IntroGlow";
        c.duration = 2.4f;
        c.loop = true;
        auto& alpha = c.AddTrack("", AnimationClip::Property::Alpha, AnimationClip::Curve::EaseInOut);
        // The first and last keys are both 0.55, so the loop restarts without a jump.
        alpha.keys = { { 0.0f, 0.55f }, { 1.2f, 1.0f }, { 2.4f, 0.55f } };
        return c;
    }();
    return clip;
}

} // namespace

void BuildIntroScene(Node* root)
{
    Node* canvas = AddNode(root, "Canvas", {}, kCanvas);
    ScreenAnchor::Fill(AddImage(canvas, "Background", "Sprites/UI/background", {}, kCanvas)->GetNode());

    Image* glow = AddImage(canvas, "Glow", "Sprites/Title/logo_glow", { 0.0f, 150.0f });
    glow->GetNode()->AddComponent<Animator>()->clip = &GlowClip();

    Node* logoGroup = AddNode(canvas, "LogoGroup", { 0.0f, 150.0f }, { 640.0f, 340.0f });
    // The clip's alpha track targets this group rather than the picture inside it.
    logoGroup->AddComponent<CanvasGroup>();
    AddImage(logoGroup, "Logo", "Sprites/Title/logo", {});
    logoGroup->AddComponent<Animator>()->clip = &LogoClip();

    Node* loading = AddNode(canvas, "Loading", { 0.0f, -430.0f }, { 300.0f, 90.0f });
    TextStyle caption;
    caption.fontSize = 26.0f;
    caption.color = Color::Hex(0xc9d4ff);
    Text* text = AddText(loading, "Text", "", { 0.0f, 40.0f }, { 400.0f, 40.0f }, caption);
    AddImage(loading, "BarBack", "Sprites/Missions/bar_back", { 0.0f, -10.0f });
    Image* fill = AddImage(loading, "BarFill", "Sprites/Missions/bar_fill", { 0.0f, -10.0f });
    // As a filled image the bar shows only its fillAmount share, so it starts empty over its
    // backing.
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0.0f;

    Intro* intro = AddNode(root, "Intro")->AddComponent<Intro>();
    intro->m_loadingFill = fill;
    intro->m_textLoading = text;
}

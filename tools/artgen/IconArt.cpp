#include "IconArt.h"

#include "Art.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace art {

namespace {

// Icons are designed on a 100 x 100 grid; U maps grid units to pixels.
struct Grid {
    // Pixels per grid unit, and the pixel position of grid point (0, 0). With k = 0.64 and o = (4,
    // 3), P(50, 50) is (36, 35).
    float k;
    Vec2 o;
    Vec2 P(float x, float y) const { return { o.x + x * k, o.y + y * k }; }
    // Lengths are only scaled; adding the origin, as P does, would make radii depend on the
    // position.
    float L(float v) const { return v * k; }
};

// Stays left of about x = 55, which leaves the right side free for the waves of "sound_on" or the
// cross of "sound_off".
Sdf Speaker(const Grid& g)
{
    Sdf box = sdf::RoundRect(g.P(22, 50), g.L(10), g.L(12), g.L(3));
    Sdf cone = sdf::Inflate(sdf::Polygon({ g.P(28, 38), g.P(52, 20), g.P(52, 80), g.P(28, 62) }), g.L(3));
    return sdf::Union(box, cone);
}

// The parts depend on each other's coordinates: each stem ends at the centre height of its head
// (47 + 27 = 74 and 39 + 27 = 66), and the beam runs from the outer side of one stem, x = 37, to
// that of the other, x = 85. Move them together.
Sdf Note(const Grid& g)
{
    Sdf headA = sdf::Rotate(sdf::Ellipse(g.P(32, 74), g.L(13), g.L(10)), g.P(32, 74), -20);
    Sdf headB = sdf::Rotate(sdf::Ellipse(g.P(72, 66), g.L(13), g.L(10)), g.P(72, 66), -20);
    Sdf stemA = sdf::RoundRect(g.P(41, 47), g.L(4), g.L(27), g.L(2));
    Sdf stemB = sdf::RoundRect(g.P(81, 39), g.L(4), g.L(27), g.L(2));
    Sdf beam = sdf::Polygon({ g.P(37, 20), g.P(85, 10), g.P(85, 26), g.P(37, 36) });
    return sdf::Union({ headA, headB, stemA, stemB, beam });
}

Sdf Slash(const Grid& g, Sdf base)
{
    // A diagonal bar with a cut-out gap so it reads over the pictogram.
    Sdf bar = sdf::Capsule(g.P(18, 16), g.P(84, 86), g.L(5.5f));
    // Twice the bar's radius, so 5.5 units stay clear on both sides of the bar. The gap is cut
    // before the bar is added; the other way round it would erase the bar.
    Sdf gap = sdf::Capsule(g.P(18, 16), g.P(84, 86), g.L(11));
    return sdf::Union(sdf::Subtract(base, gap), bar);
}

Sdf Gear(const Grid& g)
{
    Vec2 c = g.P(50, 50);
    std::vector<Sdf> teeth;
    // One tooth at the top, y 2 to 26, is turned around the centre in 45 degree steps. The disc
    // reaches up to y = 20, so the teeth overlap it and fuse with it.
    for (int i = 0; i < 8; ++i)
        teeth.push_back(sdf::Rotate(sdf::RoundRect(g.P(50, 14), g.L(8.5f), g.L(12), g.L(3)), c, i * 45.0f));
    Sdf body = sdf::Union(sdf::Circle(c, g.L(30)), sdf::Union(std::move(teeth)));
    // The hole comes last, so that it goes through the finished union.
    return sdf::Subtract(body, sdf::Circle(c, g.L(13)));
}

Sdf Trophy(const Grid& g)
{
    // The rectangle starts at y = 20 and cuts off the top of the circle, leaving a bowl whose flat
    // side lies behind the rim.
    Sdf cup = sdf::Intersect(sdf::Circle(g.P(50, 26), g.L(30)), sdf::RoundRect(g.P(50, 42), g.L(30), g.L(22), 0));
    Sdf rim = sdf::RoundRect(g.P(50, 20), g.L(30), g.L(6), g.L(2));
    // Arc angles run clockwise from the top, so 180 to 360 is the left half and 0 to 180 the right
    // half.
    Sdf handles = sdf::Union(sdf::Arc(g.P(22, 34), g.L(11), g.L(4), 180, 360), sdf::Arc(g.P(78, 34), g.L(11), g.L(4), 0, 180));
    Sdf stem = sdf::RoundRect(g.P(50, 70), g.L(6), g.L(9), g.L(1));
    Sdf base = sdf::RoundRect(g.P(50, 84), g.L(22), g.L(6), g.L(3));
    return sdf::Union({ cup, rim, handles, stem, base });
}

Sdf Globe(const Grid& g)
{
    Vec2 c = g.P(50, 50);
    Sdf ring = sdf::Outline(sdf::Circle(c, g.L(34)), g.L(5));
    Sdf meridian = sdf::Outline(sdf::Ellipse(c, g.L(14), g.L(34)), g.L(4));
    Sdf inside = sdf::Circle(c, g.L(34));
    Sdf lines = sdf::Union({ sdf::RoundRect(c, g.L(34), g.L(3.5f), 0), sdf::RoundRect(g.P(50, 30), g.L(34), g.L(3), 0),
        sdf::RoundRect(g.P(50, 70), g.L(34), g.L(3), 0), sdf::RoundRect(c, g.L(3.5f), g.L(34), 0) });
    // Bars and meridian are clipped to the disc. At y = 30 the circle is only about 27.5 units
    // wide to each side, while the bar there reaches 34 and would stick out.
    return sdf::Union({ ring, sdf::Intersect(meridian, inside), sdf::Intersect(lines, inside) });
}

Sdf Person(const Grid& g)
{
    Sdf head = sdf::Circle(g.P(50, 32), g.L(17));
    // The rectangle ends at y = 90, just above the ellipse's centre, which gives the shoulders a
    // flat lower edge.
    Sdf body = sdf::Intersect(sdf::Ellipse(g.P(50, 92), g.L(34), g.L(36)), sdf::RoundRect(g.P(50, 72), g.L(40), g.L(18), 0));
    return sdf::Union(head, sdf::Subtract(body, sdf::Circle(g.P(50, 32), g.L(22))));
}

Sdf Cart(const Grid& g)
{
    Sdf basket = sdf::Inflate(sdf::Polygon({ g.P(24, 30), g.P(86, 30), g.P(78, 60), g.P(32, 60) }), g.L(2));
    // Both capsules share the point (22, 20), so their round ends form a smooth joint.
    Sdf handle = sdf::Union(sdf::Capsule(g.P(10, 20), g.P(22, 20), g.L(4)), sdf::Capsule(g.P(22, 20), g.P(33, 66), g.L(4)));
    Sdf bottom = sdf::Capsule(g.P(33, 68), g.P(78, 68), g.L(4));
    Sdf wheels = sdf::Union(sdf::Circle(g.P(38, 82), g.L(7)), sdf::Circle(g.P(72, 82), g.L(7)));
    return sdf::Union({ basket, handle, bottom, wheels });
}

Sdf House(const Grid& g)
{
    Sdf roof = sdf::Inflate(sdf::Polygon({ g.P(50, 14), g.P(88, 48), g.P(12, 48) }), g.L(3));
    Sdf walls = sdf::RoundRect(g.P(50, 64), g.L(27), g.L(22), g.L(3));
    // Reaches y = 87, one unit below the walls, so the cut opens the lower edge without leaving a
    // sliver.
    Sdf door = sdf::RoundRect(g.P(50, 74), g.L(8), g.L(13), g.L(2));
    return sdf::Subtract(sdf::Union(roof, walls), door);
}

Sdf Replay(const Grid& g)
{
    // A ring open at the top with an arrow head there pointing clockwise.
    Sdf arc = sdf::Arc(g.P(50, 54), g.L(28), g.L(7), 55, 358);
    // The arrow is centred on y = 26, the height of the ring's top (54 - 28), so it continues the
    // line of the stroke.
    Sdf head = sdf::Inflate(sdf::Polygon({ g.P(47, 10), g.P(68, 26), g.P(47, 42) }), g.L(2));
    return sdf::Union(arc, head);
}

Sdf Video(const Grid& g)
{
    Sdf body = sdf::RoundRect(g.P(40, 50), g.L(28), g.L(22), g.L(7));
    Sdf lens = sdf::Inflate(sdf::Polygon({ g.P(70, 48), g.P(90, 32), g.P(90, 68), g.P(70, 52) }), g.L(3));
    // Cut out of the body below, so whatever lies behind the icon shows through the triangle.
    Sdf play = sdf::Inflate(sdf::RegularPolygon(g.P(42, 50), g.L(11), 3, 90), g.L(1.5f));
    return sdf::Subtract(sdf::Union(body, lens), play);
}

Sdf Power(const Grid& g)
{
    // Leaves 70 degrees open, centred on the top, for the bar to pass through.
    Sdf arc = sdf::Arc(g.P(50, 54), g.L(28), g.L(6.5f), 35, 325);
    Sdf bar = sdf::Capsule(g.P(50, 16), g.P(50, 50), g.L(6.5f));
    return sdf::Union(arc, bar);
}

using Maker = std::function<Sdf(const Grid&)>;

const std::map<std::string, Maker>& Makers()
{
    static const std::map<std::string, Maker> makers {
        { "play", [](const Grid& g) { return sdf::Inflate(sdf::RegularPolygon(g.P(56, 50), g.L(30), 3, 90), g.L(6)); } },
        { "close", [](const Grid& g) {
             return sdf::Union(sdf::Capsule(g.P(24, 24), g.P(76, 76), g.L(9)), sdf::Capsule(g.P(76, 24), g.P(24, 76), g.L(9)));
         } },
        { "back", [](const Grid& g) {
             return sdf::Union({ sdf::Capsule(g.P(24, 50), g.P(78, 50), g.L(8)), sdf::Capsule(g.P(24, 50), g.P(48, 26), g.L(8)),
                 sdf::Capsule(g.P(24, 50), g.P(48, 74), g.L(8)) });
         } },
        { "home", House },
        { "replay", Replay },
        { "options", Gear },
        { "rank", [](const Grid& g) {
             return sdf::Union({ sdf::RoundRect(g.P(24, 66), g.L(11), g.L(18), g.L(3)),
                 sdf::RoundRect(g.P(50, 54), g.L(11), g.L(30), g.L(3)), sdf::RoundRect(g.P(76, 72), g.L(11), g.L(12), g.L(3)),
                 sdf::Star(g.P(50, 13), g.L(10), g.L(4.5f), 5) });
         } },
        { "achievements", Trophy },
        { "rate", [](const Grid& g) { return sdf::Inflate(sdf::Star(g.P(50, 53), g.L(38), g.L(17), 5), g.L(3)); } },
        { "more_games", [](const Grid& g) {
             return sdf::Union({ sdf::RoundRect(g.P(32, 32), g.L(14), g.L(14), g.L(5)), sdf::RoundRect(g.P(68, 32), g.L(14), g.L(14), g.L(5)),
                 sdf::RoundRect(g.P(32, 68), g.L(14), g.L(14), g.L(5)), sdf::Circle(g.P(68, 68), g.L(14)) });
         } },
        { "shop", Cart },
        { "sound_on", [](const Grid& g) {
             return sdf::Union({ Speaker(g), sdf::Arc(g.P(52, 50), g.L(16), g.L(4.5f), 50, 130),
                 sdf::Arc(g.P(52, 50), g.L(31), g.L(4.5f), 50, 130) });
         } },
        { "sound_off", [](const Grid& g) {
             return sdf::Union({ Speaker(g), sdf::Capsule(g.P(64, 38), g.P(86, 62), g.L(5)), sdf::Capsule(g.P(86, 38), g.P(64, 62), g.L(5)) });
         } },
        { "music_on", Note },
        { "music_off", [](const Grid& g) { return Slash(g, Note(g)); } },
        { "language", Globe },
        { "sign_in", Person },
        { "video", Video },
        { "vibration", [](const Grid& g) {
             // A phone with a buzz on either side.
             Sdf body = sdf::Subtract(sdf::RoundRect(g.P(50, 50), g.L(15), g.L(29), g.L(6)),
                 sdf::RoundRect(g.P(50, 47), g.L(9), g.L(20), g.L(2)));
             Sdf button = sdf::Circle(g.P(50, 72), g.L(3));
             return sdf::Union({ body, button, sdf::Arc(g.P(50, 50), g.L(25), g.L(4), 60, 120), sdf::Arc(g.P(50, 50), g.L(36), g.L(4), 60, 120),
                 sdf::Arc(g.P(50, 50), g.L(25), g.L(4), 240, 300), sdf::Arc(g.P(50, 50), g.L(36), g.L(4), 240, 300) });
         } },
        { "quit", Power },
        { "check", [](const Grid& g) {
             return sdf::Union(sdf::Capsule(g.P(18, 52), g.P(40, 74), g.L(9)), sdf::Capsule(g.P(40, 74), g.P(84, 28), g.L(9)));
         } },
        { "plus", [](const Grid& g) {
             return sdf::Union(sdf::RoundRect(g.P(50, 50), g.L(34), g.L(10), g.L(5)), sdf::RoundRect(g.P(50, 50), g.L(10), g.L(34), g.L(5)));
         } },
        { "crown", [](const Grid& g) {
             Sdf crown = sdf::Inflate(sdf::Polygon({ g.P(14, 30), g.P(34, 50), g.P(50, 22), g.P(66, 50), g.P(86, 30), g.P(80, 76), g.P(20, 76) }), g.L(2));
             return sdf::Union({ crown, sdf::Circle(g.P(14, 26), g.L(6)), sdf::Circle(g.P(50, 18), g.L(6)), sdf::Circle(g.P(86, 26), g.L(6)),
                 sdf::RoundRect(g.P(50, 84), g.L(30), g.L(4), g.L(2)) });
         } },
        { "lock", [](const Grid& g) {
             Sdf shackle = sdf::Arc(g.P(50, 40), g.L(18), g.L(6), -90, 90);
             Sdf legs = sdf::Union(sdf::RoundRect(g.P(32, 46), g.L(6), g.L(8), 0), sdf::RoundRect(g.P(68, 46), g.L(6), g.L(8), 0));
             Sdf body = sdf::RoundRect(g.P(50, 66), g.L(30), g.L(22), g.L(6));
             Sdf hole = sdf::Union(sdf::Circle(g.P(50, 62), g.L(6)), sdf::RoundRect(g.P(50, 72), g.L(3), g.L(8), g.L(2)));
             return sdf::Subtract(sdf::Union({ shackle, legs, body }), hole);
         } },
    };
    return makers;
}

} // namespace

const std::vector<std::string>& IconNames()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& [name, maker] : Makers()) v.push_back(name);
        return v;
    }();
    return names;
}

Sdf IconShape(const std::string& name, float size, Vec2 origin)
{
    auto it = Makers().find(name);
    // An unknown name is treated as a programming error, not as an empty shape.
    if (it == Makers().end()) throw std::logic_error("no icon named " + name);
    return it->second(Grid { size / 100.0f, origin });
}

void MakeIcons(AssetCatalog& catalog, ArtContext&)
{
    const int size = 72;
    for (const std::string& name : IconNames()) {
        Image img(size, size);
        // A 64 pixel icon on a 72 pixel canvas: 4 pixels free at the sides, 3 above and 5 below,
        // since the shadow falls downwards.
        Sdf shape = IconShape(name, size - 8.0f, { 4, 3 });
        Mask m = Mask::FromSdf(size, size, shape);
        DropShadow(img, m, 0, 2.5f, 2.5f, Hex(0x000000, 0.35f));
        img.Fill(m, Hex(0xffffff));
        catalog.AddSprite("Sprites/Icons/" + name, std::move(img), "white pictogram with a soft shadow, to lay on buttons");
    }
}

} // namespace art

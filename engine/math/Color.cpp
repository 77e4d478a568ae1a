#include "engine/math/Color.h"
#include "engine/math/ColorUtility.h"

#include <array>
#include <cctype>

namespace engine {

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c(v, v, v, 1.0f);
    if (s != 0.0f) {
        float h6 = (h - std::floor(h)) * 6.0f; // hue wraps around the circle
        int sector = static_cast<int>(std::floor(h6));
        float f = h6 - static_cast<float>(sector);
        float p = v * (1.0f - s);
        float q = v * (1.0f - s * f);
        float t = v * (1.0f - s * (1.0f - f));
        switch (sector % 6) {
        case 0: c = {v, t, p, 1.0f}; break;
        case 1: c = {q, v, p, 1.0f}; break;
        case 2: c = {p, v, t, 1.0f}; break;
        case 3: c = {p, q, v, 1.0f}; break;
        case 4: c = {t, p, v, 1.0f}; break;
        default: c = {v, p, q, 1.0f}; break;
        }
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    float mx = Mathf::Max({c.r, c.g, c.b});
    float mn = Mathf::Min({c.r, c.g, c.b});
    float d = mx - mn;
    v = mx;
    s = mx > 0.0f ? d / mx : 0.0f;
    if (d <= 0.0f) {
        h = 0.0f;
        return;
    }
    float h6;
    if (mx == c.r)
        h6 = (c.g - c.b) / d;
    else if (mx == c.g)
        h6 = 2.0f + (c.b - c.r) / d;
    else
        h6 = 4.0f + (c.r - c.g) / d;
    h = h6 / 6.0f;
    if (h < 0.0f) h += 1.0f;
    if (h >= 1.0f) h -= 1.0f;
}

namespace {
int HexDigit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    uint8_t r, g, b;
};
// The basic web colour names.
constexpr std::array<NamedColor, 22> kNames{{
    {"red", 255, 0, 0},        {"cyan", 0, 255, 255},      {"blue", 0, 0, 255},     {"darkblue", 0, 0, 160},
    {"lightblue", 173, 216, 230}, {"purple", 128, 0, 128}, {"yellow", 255, 255, 0}, {"lime", 0, 255, 0},
    {"fuchsia", 255, 0, 255},  {"white", 255, 255, 255},   {"silver", 192, 192, 192}, {"grey", 128, 128, 128},
    {"black", 0, 0, 0},        {"orange", 255, 165, 0},    {"brown", 165, 42, 42},  {"maroon", 128, 0, 0},
    {"green", 0, 128, 0},      {"olive", 128, 128, 0},     {"navy", 0, 0, 128},     {"teal", 0, 128, 128},
    {"aqua", 0, 255, 255},     {"magenta", 255, 0, 255},
}};

bool EqualsIgnoreCase(std::string_view a, const char* b) {
    size_t i = 0;
    for (; i < a.size(); ++i) {
        if (b[i] == '\0') return false;
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return b[i] == '\0';
}

std::string Hex(Color32 c, bool alpha) {
    static const char* digits = "0123456789ABCDEF";
    std::string s;
    for (uint8_t v : {c.r, c.g, c.b, c.a}) {
        s += digits[v >> 4];
        s += digits[v & 15];
    }
    if (!alpha) s.resize(6);
    return s;
}
} // namespace

bool ColorUtility::TryParseHtmlString(std::string_view html, Color& color) {
    if (html.empty()) return false;
    if (html[0] != '#') {
        for (const NamedColor& n : kNames)
            if (EqualsIgnoreCase(html, n.name)) {
                color = Color32(n.r, n.g, n.b, 255);
                return true;
            }
        return false;
    }
    std::string_view hex = html.substr(1);
    size_t len = hex.size();
    if (len != 3 && len != 4 && len != 6 && len != 8) return false;
    int d[8];
    for (size_t i = 0; i < len; ++i)
        if ((d[i] = HexDigit(hex[i])) < 0) return false;
    uint8_t ch[4] = {0, 0, 0, 255};
    if (len <= 4) {
        for (size_t i = 0; i < len; ++i) ch[i] = static_cast<uint8_t>(d[i] * 17);
    } else {
        for (size_t i = 0; i < len / 2; ++i) ch[i] = static_cast<uint8_t>(d[2 * i] * 16 + d[2 * i + 1]);
    }
    color = Color32(ch[0], ch[1], ch[2], ch[3]);
    return true;
}

std::string ColorUtility::ToHtmlStringRGB(Color color) { return Hex(Color32(color), false); }
std::string ColorUtility::ToHtmlStringRGBA(Color color) { return Hex(Color32(color), true); }

} // namespace engine

// The colours of the generated look, in one place so the drawings and their tests agree.
#pragma once

#include "platform/core/math.h"

namespace frontend::palette {

// Names the fixed colours of the drawings and a few constexpr helpers that derive one colour from
// another. Changing BOARD_DECK, RIDER_JACKET or RIDER_PANTS does not carry over to the darker
// companions in rider_drawer.cpp (the deck's stripe, the far sleeve and the far leg): those are
// written there as literals and need changing by hand.
inline constexpr Color RIDER_JACKET = Color::FromRgb(0xE8305A);
inline constexpr Color RIDER_PANTS = Color::FromRgb(0x28335C);
inline constexpr Color RIDER_SKIN = Color::FromRgb(0xF2C29B);
inline constexpr Color RIDER_HELMET = Color::FromRgb(0xFFC93C);
inline constexpr Color RIDER_HAIR = Color::FromRgb(0x6B3A1E);
inline constexpr Color RIDER_SCARF = Color::FromRgb(0x2EC4B6);
inline constexpr Color BOARD_DECK = Color::FromRgb(0xF28C28);
inline constexpr Color BOARD_WHEEL = Color::FromRgb(0x2B2B2B);
inline constexpr Color OUTLINE = Color::FromRgb(0x1E1E28);

inline constexpr Color ROCK = Color::FromRgb(0x8A8D93);
inline constexpr Color ROCK_DARK = Color::FromRgb(0x5E6066);
inline constexpr Color ROCK_LIGHT = Color::FromRgb(0xB4B7BC);
inline constexpr Color COIN = Color::FromRgb(0xFFC83D);
inline constexpr Color COIN_DARK = Color::FromRgb(0xD8911A);
inline constexpr Color COIN_LIGHT = Color::FromRgb(0xFFF1A8);
inline constexpr Color SACK = Color::FromRgb(0xA8743F);
inline constexpr Color SACK_DARK = Color::FromRgb(0x7A5128);
inline constexpr Color BOX = Color::FromRgb(0x7B4FD6);
inline constexpr Color BOX_LIGHT = Color::FromRgb(0xB08CFF);
inline constexpr Color MAGNET = Color::FromRgb(0xE23B3B);
inline constexpr Color STEEL = Color::FromRgb(0xD9DDE3);
inline constexpr Color FLOAT_PICKUP = Color::FromRgb(0x7FD4FF);
inline constexpr Color SPEED_PICKUP = Color::FromRgb(0xFF8A1F);
// The last component is alpha: under ordinary blending 65% of what lies behind still shows
// through.
inline constexpr Color BUBBLE = Color{1, 1, 1, 0.35f};
inline constexpr Color BIKER_JACKET = Color::FromRgb(0x3A7BD5);
inline constexpr Color BIKE = Color::FromRgb(0x404652);
inline constexpr Color TRUNK = Color::FromRgb(0x6E4A2F);
inline constexpr Color LEAVES = Color::FromRgb(0x3F9B4B);
inline constexpr Color LEAVES_DARK = Color::FromRgb(0x2D7A3A);
inline constexpr Color PINE = Color::FromRgb(0x2F7D5A);
inline constexpr Color WALL = Color::FromRgb(0xF1E3C8);
inline constexpr Color ROOF = Color::FromRgb(0xB8433A);
inline constexpr Color WINDOW = Color::FromRgb(0xFFE59A);
inline constexpr Color DOOR = Color::FromRgb(0x7A4B2A);
inline constexpr Color PLANK = Color::FromRgb(0xB07A45);
inline constexpr Color PLANK_DARK = Color::FromRgb(0x7E5430);
inline constexpr Color SUN = Color::FromRgb(0xFFE37A);
inline constexpr Color MOON = Color::FromRgb(0xEDEFF7);
inline constexpr Color CLOUD = Color{1, 1, 1, 0.9f};
inline constexpr Color MOUNTAIN = Color::FromRgb(0x7C8CA6);
inline constexpr Color HILL = Color::FromRgb(0x5FA35A);
// Equal to RIDER_JACKET but a constant of its own, so recolouring one leaves the other as it was.
inline constexpr Color FLAG = Color::FromRgb(0xE8305A);
inline constexpr Color PIT = Color::FromRgb(0x1A1210);

// Tints component by component, alpha included, so two see-through colours give a fainter one:
// BUBBLE times CLOUD has alpha 0.35 * 0.9 = 0.315.
inline constexpr Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Scales the alpha the colour already has instead of replacing it: CLOUD with 0.5 ends at 0.45,
// not 0.5.
inline constexpr Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, c.a * a}; }
// Darker (or, above 1, brighter) with the same alpha.
inline constexpr Color Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }
// The weights add up to 1, so a grey gives its own level and white gives 1. Alpha plays no part,
// and the components are used as stored, without gamma decoding.
inline constexpr float Luminance(Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }

}  // namespace frontend::palette

#pragma once
// Control characters and limits of the line procedure as the machine's side uses them.

#include <cstdint>
#include <vector>

namespace maschinensimulator {

using Bytes = std::vector<std::uint8_t>;

inline constexpr std::uint8_t STX = 0x02;
inline constexpr std::uint8_t ETX = 0x03;
inline constexpr std::uint8_t DLE = 0x10;
inline constexpr std::uint8_t NAK = 0x15;

inline constexpr int QUITTUNGSZEIT_MS = 2000;    // partner's DLE after STX or after the BCC
inline constexpr int ERSTES_ZEICHEN_MS = 4000;   // first data character after our DLE
inline constexpr int ZEICHENVERZUG_MS = 250;     // between the characters of a block
inline constexpr int WIEDERHOLUNGEN = 6;         // connection attempts and refused blocks
inline constexpr std::size_t MAX_BLOCKDATEN = 1024;

} // namespace maschinensimulator

#pragma once
// Keys of a desktop keyboard, independent of the window library's codes.
#include <cstddef>

namespace cb {

enum class KeyCode {
  None,
  Escape, Return, Space, Backspace, Tab,
  LeftShift, RightShift, LeftControl, RightControl,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
};

inline constexpr std::size_t kKeyCount = static_cast<std::size_t>(KeyCode::F12) + 1;

}  // namespace cb

// The inventory item ids the game itself uses. Store products keep items under their product ids as well.
#pragma once

namespace tessarel::PelloryItemIds {

inline constexpr const char* Zennetpoint = "it-zennetpoint";  ///< the coin currency
inline constexpr const char* Hint = "it-hint";                ///< hints owned
inline constexpr const char* Skip = "it-skip";                ///< level skips owned
inline constexpr const char* Luckywheel = "it-luckywheel";    ///< lucky-wheel spins owned
inline constexpr const char* Noads = "it-noads";              ///< ads removed (bought)
inline constexpr const char* Subscription = "it-subscription";

}  // namespace tessarel::PelloryItemIds

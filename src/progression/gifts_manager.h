#pragma once
// The seasonal event: gifts collected toward MaxGifts; reaching it unlocks the event's skin, and
// acknowledging the completion popup marks the event complete for good. The count and the flags
// live in the settings store.
#include <cstdint>

class GiftsManager {
public:
    static constexpr const char* GIFTS_AMOUNT_KEY = "gifts";
    static constexpr const char* SAVE_SANTA_EVENT_COMPLETE_KEY = "save_santa_complete";
    static constexpr const char* SAVE_SANTA_EVENT_APPROVED = "save_santa_complete_popup_showed";
    static constexpr std::int32_t MaxGifts = 500;

    static std::int32_t Gifts();
    /// Ignored once the event is complete; MaxGifts or more unlocks the event skin and is kept as
    /// MaxGifts; a negative count is kept as 0.
    static void SetGifts(std::int32_t value);
    static bool SaveSantaComplete();
    /// The completion popup was acknowledged: the event is complete.
    static void SetComplete();
    /// The completion popup is due.
    static bool NeedShowWindow();
    /// Each showing of the main menu while the event is complete is a step of save_christmas.
    static void Check();
};

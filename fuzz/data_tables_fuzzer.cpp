// The three shipped tables through the loaders the game uses; the first byte picks the table.
#include "FuzzContent.h"
#include "progression/DataHelper.h"

// Writes everything after the first byte to the chosen table's file, has the loader read it back,
// and looks up one entry only when the load succeeded. Empty input has no selector byte and ends
// early.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Quiet();
    if (size == 0) return 0;
    std::string_view text = fuzz::AsText(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0:
            fuzz::WriteData(DataHelper::GYRO_FILE, text);
            if (DataHelper::LoadGyroData()) DataHelper::GetGyroEntry(data[0]);
            break;
        case 1:
            fuzz::WriteData(DataHelper::RANK_FILE, text);
            // Byte 130 lands here (130 % 3 is 1) and asks for rank 1 + 130 % 64 = 3.
            if (DataHelper::LoadRankData()) DataHelper::GetPlayerRankEntry(1 + data[0] % 64);
            break;
        default:
            fuzz::WriteData(DataHelper::BONUS_FILE, text);
            if (DataHelper::LoadBonusData() && !DataHelper::BonusData().empty()) DataHelper::GetBonusEntry(1);
            break;
    }
    return 0;
}

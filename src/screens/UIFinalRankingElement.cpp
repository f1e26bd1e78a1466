/*
 * Fills one ranking row from a record, skipping widgets that are null. The place is written in any
 * case, while name, stars and star icon are hidden until the record is valid, so the same row can
 * be filled again later.
 */
#include "screens/UIFinalRankingElement.h"

#include <string>

#include "match/RankingEntry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/ScreenTexts.h"

namespace {
void Show(platform::Text* text, bool shown) {
    if (text) text->gameObject().SetActive(shown);
}
}  // namespace

void UIFinalRankingElement::SetContent(const RankingEntry& record) {
    if (rank) rank->text = ScreenTexts::Text("result_no") + std::to_string(record.rank);
    Show(displayName, record.isValid);
    Show(starNumber, record.isValid);
    if (star) star->gameObject().SetActive(record.isValid);
    if (!record.isValid) return;
    // The player may not have named themselves yet.
    bool unnamed = record.displayName.empty() && record.isPlayer;
    if (displayName)
        displayName->text =
            unnamed ? ScreenTexts::Text(ScreenTexts::YOU) : ScreenTexts::SafeName(record.displayName);
    if (starNumber) starNumber->text = std::to_string(record.GetBonusNubmer());
    // These colours are set only for the player's record and not reset for others. SetColor
    // touches just the place and name, so the two calls do not overwrite each other.
    if (record.isPlayer) {
        if (star) star->color = playerStar;
        if (background) background->color = playerBackground;
    }
}

void UIFinalRankingElement::SetColor(Color color) {
    if (rank) rank->color = color;
    if (displayName) displayName->color = color;
}

/*
 * Shows the awards as three parallel multi-line labels and a count of those won. Awake registers
 * the page and switches it off; Open switches it on, stores what has been earned since and
 * redraws, and Close hands control back to the main menu page. The texts are rebuilt from Awards
 * on each redraw, so the page keeps no copy of the award state.
 */
#include "game/screens/AwardsPage.h"

#include <string>

#include "game/ClassInstance.h"
#include "game/gameplay/ParTimes.h"
#include "game/progress/Awards.h"
#include "game/progress/StoredTime.h"
#include "game/screens/MenuPageHandler.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
void setText(const sc::Ref<sc::Text>& label, const std::string& text) {
    if (sc::Text* t = label.get()) t->text = text;
}
}  // namespace

AwardsPage* AwardsPage::Instance() {
    // A closed page is a switched-off object, so a search of active objects alone would miss it.
    return keptInstance(_instance, InstanceSearch::AlsoSwitchedOff);
}

void AwardsPage::resetClassState() {
    _instance.reset();
}

void AwardsPage::Reflect(sc::TypeBuilder<AwardsPage>& t) {
    t.field("titleColumn", &AwardsPage::titleColumn)
        .field("conditionColumn", &AwardsPage::conditionColumn)
        .field("dateColumn", &AwardsPage::dateColumn)
        .field("summaryTxt", &AwardsPage::summaryTxt)
        .op("Open", &AwardsPage::Open)
        .op("Close", &AwardsPage::Close)
        .op("showAwards", &AwardsPage::showAwards);
}

void AwardsPage::Awake() {
    _instance = this;
    gameObject().SetActive(false);
}

void AwardsPage::Open() {
    gameObject().SetActive(true);
    // Must come before showAwards, which reads the stored dates; the other way round, a new award
    // would still show "--" on this visit.
    Awards::storeNewlyWon(Awards::storedFacts(ParTimes::allMs()), StoredTime::today());
    showAwards();
}

void AwardsPage::Close() {
    gameObject().SetActive(false);
    if (MenuPageHandler* menu = MenuPageHandler::Instance()) menu->Open();
}

void AwardsPage::showAwards() {
    std::string titles, conditions, dates;
    int won = 0;
    for (const Award& award : Awards::all()) {
        const int date = Awards::dateWon(award);
        won += date > 0 ? 1 : 0;
        // Chosen once per award, before titles grows, and shared by the three columns so that
        // their rows stay level.
        const char* gap = titles.empty() ? "" : "\n";
        titles += gap + std::string(award.title);
        conditions += gap + std::string(award.condition);
        dates += gap + (date > 0 ? StoredTime::dateText(date) : std::string("--"));
    }
    setText(titleColumn, titles);
    setText(conditionColumn, conditions);
    setText(dateColumn, dates);
    setText(summaryTxt, std::to_string(won) + " / " + std::to_string(Awards::all().size()) + " WON");
}

}  // namespace game

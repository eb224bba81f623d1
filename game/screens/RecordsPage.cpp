/*
 * Builds the records table as plain text. showRecords walks the levels from 1 to kLevels, asks
 * LevelRecords for the best of each, and grows four strings in step, so that line n means the same
 * level in every column. Open refills the table each time the page is shown, and Close hides it
 * and reopens the main menu.
 */
#include "game/screens/RecordsPage.h"

#include <string>

#include "game/ClassInstance.h"
#include "game/progress/LevelRecords.h"
#include "game/progress/StoreManager.h"
#include "game/screens/GaragePage.h"
#include "game/screens/MenuPageHandler.h"
#include "game/screens/RecordText.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
void setText(const sc::Ref<sc::Text>& label, const std::string& text) {
    if (sc::Text* t = label.get()) t->text = text;
}

// The name the garage's panel gives the truck ("SCOUT"); its number from 1 without a garage.
std::string truckName(int truck) {
    // The caller must pass a truck of 0 or more; only the upper bound is checked here, before the
    // number is used as an index.
    if (const GaragePage* garage = GaragePage::Instance();
        garage && truck < static_cast<int>(garage->carPowerDetails.size())) {
        if (const sc::SceneObject* panel = garage->carPowerDetails[static_cast<std::size_t>(truck)].get()) {
            for (std::size_t i = 0; i < panel->childCount(); ++i) {
                const sc::SceneObject& child = panel->childAt(i);
                const sc::Text* name = child.GetComponent<sc::Text>();
                // The first direct child called "Name" with non-empty text wins; deeper children
                // are not searched.
                if (child.name() == "Name" && name && !name->text.empty()) return name->text;
            }
        }
    }
    // Truck numbers count from 0 inside, so truck 0 reads "1".
    return std::to_string(truck + 1);
}
}  // namespace

RecordsPage* RecordsPage::Instance() {
    // Awake switches the page off, so the search has to include switched-off objects for the menu
    // to find it.
    return keptInstance(_instance, InstanceSearch::AlsoSwitchedOff);
}

void RecordsPage::resetClassState() {
    _instance.reset();
}

void RecordsPage::Reflect(sc::TypeBuilder<RecordsPage>& t) {
    t.field("levelColumn", &RecordsPage::levelColumn)
        .field("starsColumn", &RecordsPage::starsColumn)
        .field("timeColumn", &RecordsPage::timeColumn)
        .field("truckColumn", &RecordsPage::truckColumn)
        .field("summaryTxt", &RecordsPage::summaryTxt)
        .op("Open", &RecordsPage::Open)
        .op("Close", &RecordsPage::Close)
        .op("showRecords", &RecordsPage::showRecords);
}

void RecordsPage::Awake() {
    _instance = this;
    gameObject().SetActive(false);
}

void RecordsPage::Open() {
    gameObject().SetActive(true);
    showRecords();
}

void RecordsPage::Close() {
    gameObject().SetActive(false);
    if (MenuPageHandler* menu = MenuPageHandler::Instance()) menu->Open();
}

void RecordsPage::showRecords() {
    std::string levels = "LEVEL", stars = "STARS", times = "BEST TIME", trucks = "TRUCK";
    int totalStars = 0;
    for (int level = 1; level <= LevelRecords::kLevels; ++level) {
        // bestOfLevel hands the truck back through this variable. A value below 0 means no truck:
        // it prints "--" and keeps truckName from getting a negative index.
        int truck = -1;
        const LevelRecord best = LevelRecords::bestOfLevel(level, truck);
        // Only the best result of a level counts, not one per truck, which is why the total is
        // shown out of 3 * kLevels.
        totalStars += best.stars;
        levels += "\n" + std::to_string(level);
        stars += "\n" + RecordText::stars(best.stars);
        times += "\n" + RecordText::seconds(best.timeUsedMs);
        trucks += "\n" + (truck >= 0 ? truckName(truck) : std::string("--"));
    }
    // Each column is written in one go after the loop, and setText skips a label that is not set.
    setText(levelColumn, levels);
    setText(starsColumn, stars);
    setText(timeColumn, times);
    setText(truckColumn, trucks);
    setText(summaryTxt, "LIFETIME SCORE " + std::to_string(StoreManager::GetScore()) + "     STARS " +
                            std::to_string(totalStars) + " / " + std::to_string(3 * LevelRecords::kLevels));
}

}  // namespace game

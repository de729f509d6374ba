/*
 * Decides whether a stored battle can be offered to the player, and clears away a journal that
 * cannot. look() has the file read against this game's version, content digest and design size; a
 * rejected file goes through setAside(), one without frames is deleted, and a good record is moved
 * into the offer. After either kind of clearing the save folder is stored again, so that a page's
 * copy does not bring the file back.
 */
#include "Classes/journal/JournalCheck.h"

#include <cstdio>
#include <system_error>

#include "Classes/replay/BattleDigest.h"
#include "Classes/replay/ContentDigest.h"
#include "Classes/replay/GameVersion.h"
#include "platform/core/FileUtils.h"
#include "platform/core/Log.h"
#include "platform/core/PageStorage.h"
#include "platform/core/SaveFolder.h"
#include "platform/scene/Director.h"

namespace {

void setAside(const std::string& path, const std::string& why) {
    std::error_code error;
    const std::string aside = platform::SaveFolder::moveAside(path, error);
    const std::string shown = ReplayReader::printable(path);
    // An empty name means the move failed, and `error` then holds the reason for the log.
    if (aside.empty()) {
        // Left where it is, it would be offered at every start: it goes.
        std::remove(path.c_str());
        platform::log("the battle journal %s cannot be carried on (%s); removed, as it could not "
                      "be moved aside (%s)",
                      shown.c_str(), why.c_str(), error.message().c_str());
        return;
    }
    platform::log("the battle journal %s cannot be carried on (%s); moved aside as %s",
                  shown.c_str(), why.c_str(), ReplayReader::printable(aside).c_str());
}

} // namespace

JournalOffer JournalCheck::look(const std::string& path) {
    JournalOffer offer;
    if (!platform::FileUtils::shared().isFileExist(path)) {
        return offer;
    }
    ReplayExpectations expected;
    expected.gameVersion = kGameVersion;
    // When there is no current content digest, the journal is compared with the text of 0.
    expected.contentDigest = BattleDigest::text(ContentDigest::current().value_or(0));
    expected.designSize = platform::Director::getInstance()->getDesignResolutionSize();
    std::string error;
    ReplayReader::Refusal refusal = ReplayReader::Refusal::None;
    std::optional<ReplayRecord> record = ReplayReader::readJournal(path, expected, error, refusal);
    if (!record) {
        setAside(path, error);
        // A page reloaded later would find it in the browser's storage and refuse it again.
        platform::storeSaveFolder();
        // Only these two refusals reach the caller as Refused; after any other, such as damage,
        // the offer stays None and just the log tells of it.
        if (refusal == ReplayReader::Refusal::OtherVersion ||
            refusal == ReplayReader::Refusal::OtherContent) {
            offer.state = JournalOffer::State::Refused;
            offer.refusal = refusal;
        }
        return offer;
    }
    // Such a journal may hold a header and even inputs, but no state that a playback could be
    // checked against.
    if (record->digests.empty()) {
        std::remove(path.c_str());
        platform::storeSaveFolder();
        platform::log("the battle journal %s holds no frame of its battle yet; removed",
                      ReplayReader::printable(path).c_str());
        return offer;
    }
    offer.state = JournalOffer::State::Ready;
    offer.record = std::move(*record);
    return offer;
}

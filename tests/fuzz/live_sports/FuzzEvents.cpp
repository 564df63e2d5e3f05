// The live sports answer, read as its repository reads it (every event, its league, teams and
// streams): it gives events or fails with the repository's Failure or JsonReadError; every kept
// stream has an address and its label or "<provider> Feed", and a team badge and the start
// time always have a text.
#include "../catalogue/FuzzSupport.h"
#include "live_sports/data/LiveSportsRepository.h"

using namespace tavelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const QDateTime now(QDate(2026, 12, 17), QTime(19, 0), Qt::UTC);
    QList<LiveEventModel> events;
    try {
        events = LiveSportsRepository::eventsFromBody(fuzz::bytes(data, size), now);
    } catch (const LiveSportsRepository::Failure&) {
        return 0;
    } catch (const JsonReadError&) {
        return 0; // the documented failures; anything else escapes and stops the run
    }
    for (const LiveEventModel& event : events) {
        fuzz::check(event.startTime().isValid(), "a start time, the answer's or now");
        fuzz::check(!event.startTimeText().isEmpty(), "start time shown");
        (void)event.displayTitle();
        (void)event.subtitle();
        fuzz::check(event.hasTeams() == (event.homeTeam() && event.awayTeam()), "both teams");
        if (event.hasTeams())
            fuzz::check(!event.homeTeamOrEmpty().initial().isEmpty() &&
                            !event.awayTeamOrEmpty().initial().isEmpty(),
                        "a team badge always has a letter");
        fuzz::check(event.streamList().size() == event.streamCount(), "one entry per stream");
        for (const LiveStreamModel& stream : event.streams()) {
            fuzz::check(!stream.url().isEmpty(), "streams without an address are dropped");
            // The answer's label as sent (an empty one stays empty), else "<provider> Feed".
            fuzz::check(stream.label() ? stream.displayLabel() == *stream.label()
                                       : stream.displayLabel().endsWith(QStringLiteral(" Feed")),
                        "stream label");
            fuzz::check(stream.details().contains(QStringLiteral(" • ")), "stream details");
        }
    }
    return 0;
}

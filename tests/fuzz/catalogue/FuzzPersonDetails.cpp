// A person with combined credits: the credit rules hold for every input.
#include "FuzzSupport.h"
#include "models/PersonDetailsModel.h"

#include <QSet>

using namespace tavelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const PersonDetailsModel p =
            PersonDetailsModel::fromJson(JsonReader::parse(fuzz::bytes(data, size)));
        fuzz::check(p.knownFor().size() <= PersonDetailsModel::kMaxKnownFor, "known-for capped");
        // One set serves both lists, so an id is unique across films and series together: id 7 in
        // the film credits and again in the series credits aborts.
        QSet<int> ids;
        for (const auto* list : {&p.movieCredits(), &p.tvCredits()}) {
            for (const MediaListModel& m : *list) {
                fuzz::check(!ids.contains(m.id()), "credit ids are unique");
                ids.insert(m.id());
                fuzz::check(m.posterPath().has_value(), "credits have posters");
            }
        }
        // Starts at 1 to compare each entry with the one before it; an empty or single list has no
        // pair. Ratings 8.1, 8.1, 7.4 pass, while 7.4 before 8.1 aborts.
        for (qsizetype i = 1; i < p.knownFor().size(); ++i)
            fuzz::check(p.knownFor()[i - 1].voteAverage() >= p.knownFor()[i].voteAverage(),
                        "known-for best rated first");
    } catch (const JsonReadError&) {
    }
    return 0;
}

// The strict reading rules every backend record uses, the ordered writer and stored date-times.
#include "json/JsonReader.h"
#include "json/IsoDateTime.h"
#include "json/OrderedJsonObject.h"

#include <QJsonDocument>
#include <climits>
#include <functional>
#include <gtest/gtest.h>

using namespace tavelo;

namespace {

// The literal must hold a JSON object: parse throws JsonReadError for other bodies, which would
// end the test before its first check.
JsonReader reader(const char* json) {
    return JsonReader::parse(QByteArray(json));
}

// The key a failing read names, or "(no error)".
QString failingKey(const std::function<void()>& read) {
    // Only JsonReadError is caught, so any other exception leaves the helper and fails the test
    // instead of being taken for a read error.
    try {
        read();
    } catch (const JsonReadError& e) {
        return e.key();
    }
    // This marker differs from the empty key reported for a body that is not an object, so "failed
    // at the root" and "did not fail" stay apart.
    return QStringLiteral("(no error)");
}

} // namespace

TEST(JsonReader, AbsentAndNullGiveDefaultsWrongTypesFail) {
    // The numbers sit at edges: 7.0 is whole despite its fraction, 4294967296 is 2^32 and no
    // longer fits an int, and 1e300 is beyond every integer type. "n" is present but null, while
    // "missing" is not there at all.
    const JsonReader r = reader(R"({"s":"x","n":null,"i":7,"f":7.5,"w":7.0,"b":true,"big":1e300,
                                    "neg":-7.9,"huge":4294967296,"arr":[1],"obj":{}})");
    EXPECT_EQ(r.optText("s"), QStringLiteral("x"));
    EXPECT_EQ(r.optText("n"), std::nullopt);
    EXPECT_EQ(r.optText("missing"), std::nullopt);
    EXPECT_EQ(r.text("n", QStringLiteral("d")), QStringLiteral("d"));
    EXPECT_EQ(r.integer("i"), 7);
    EXPECT_EQ(r.integer("w"), 7) << "a whole number written with a fraction still counts";
    EXPECT_EQ(r.integer("n", 3), 3);
    // truncated() accepts the same 7.5 that integer() refuses in the table below; the caller picks
    // the rule by picking the method.
    EXPECT_EQ(r.truncated("f"), 7);
    EXPECT_EQ(r.truncated("neg"), -7) << "truncation goes toward zero";
    EXPECT_EQ(r.truncated("big"), INT_MAX) << "saturates instead of overflowing";
    // The same key fails under integer() below, rather than wrapping to 0 in 32 bits.
    EXPECT_EQ(r.truncated64("huge"), 4294967296LL);
    EXPECT_DOUBLE_EQ(r.real("f"), 7.5);
    EXPECT_DOUBLE_EQ(r.real("i"), 7.0);
    EXPECT_TRUE(r.boolean("b"));
    // optAnyAsText() converts a number or boolean that optText() would refuse.
    EXPECT_EQ(r.optAnyAsText("i"), QStringLiteral("7"));
    EXPECT_EQ(r.optAnyAsText("b"), QStringLiteral("true"));

    struct Case {
        const char* name;
        std::function<void()> read;
        const char* key;
    };
    // The reads discard their results because only the key in the error matters. They capture r by
    // reference, so the table may not outlive it.
    const Case cases[] = {
        {"number as text", [&] { r.optText("i"); }, "i"},
        {"fraction as integer", [&] { r.integer("f"); }, "f"},
        {"int overflow as integer", [&] { r.integer("huge"); }, "huge"},
        {"text as integer", [&] { r.integer("s"); }, "s"},
        {"text as number", [&] { r.real("s"); }, "s"},
        {"number as boolean", [&] { r.boolean("i"); }, "i"},
        {"object as array", [&] { r.array("obj"); }, "obj"},
        {"array as object", [&] { r.optObject("arr"); }, "arr"},
        {"text as date", [&] { r.optDateTime("s"); }, "s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(failingKey(c.read), QString::fromLatin1(c.key)) << c.name;
}

TEST(JsonReader, NestedErrorsNameTheirPath) {
    // Each list starts with an element that reads well where an index matters, so an error that
    // always named element 0 would be noticed.
    const JsonReader r = reader(R"({"results":[{"id":1,"genre_ids":[1]},
                                               {"id":2,"genre_ids":[1,"x"]}],
                                    "credits":{"cast":[{"id":"7"}]},
                                    "list":[{}, 3]})");
    const auto readResults = [&] {
        r.objects("results", [](const JsonReader& e) { return e.integers("genre_ids"); });
    };
    // Indexes count from zero: the first result is fine, and in the second one "x" is the element
    // after 1.
    EXPECT_EQ(failingKey(readResults), QStringLiteral("results[1].genre_ids[1]"));
    const auto readCredits = [&] {
        // Each level puts its own part in front of the key: integer() fails on "id", the list adds
        // "cast[0]" and the outer object adds "credits".
        r.object("credits", [](const JsonReader& c) {
            return c.objects("cast", [](const JsonReader& m) { return m.integer("id"); });
        });
    };
    EXPECT_EQ(failingKey(readCredits), QStringLiteral("credits.cast[0].id"));
    // The callback reads nothing, so this error comes from the list itself, which requires every
    // element it visits to be an object; 3 is not one.
    EXPECT_EQ(failingKey([&] { r.objects("list", [](const JsonReader&) { return 0; }); }),
              QStringLiteral("list[1]"));
    // A limit reads only the first elements, so a bad later one does not matter.
    EXPECT_EQ(r.objects(
                   "list", [](const JsonReader&) { return 0; }, 1)
                  .size(),
              1);
}

TEST(JsonReader, BodyMustBeAnObject) {
    // The fault lies in the body as a whole, so the key is empty. Note that "null" fails here,
    // although a null value under a key counts as absent.
    for (const char* body : {"", "[]", "42", "{\"a\":", "null"})
        EXPECT_EQ(failingKey([&] { JsonReader::parse(QByteArray(body)); }), QString()) << body;
}

TEST(JsonReader, TextListsConvertAndDropAsAsked) {
    const JsonReader r = reader(R"({"l":["en",null,"",5,1.5,true]})");
    // With true, null and "" are dropped; numbers and booleans become text, and 5 gets no
    // fraction.
    EXPECT_EQ(r.texts("l", true), (QStringList{"en", "5", "1.5", "true"}));
    // With false, null becomes "", so all six elements keep their positions.
    EXPECT_EQ(r.texts("l", false), (QStringList{"en", "", "", "5", "1.5", "true"}));
}

TEST(OrderedJsonObject, KeepsInsertionOrderAndEscapes) {
    OrderedJsonObject inner;
    // insert() returns the object, which allows the chain. A null value is written as null; the
    // key is not left out.
    inner.insert("z", 1).insert("a", QJsonValue(QJsonValue::Null));
    OrderedJsonObject o;
    // The text mixes a quote, a backslash, a line feed, a control character and a non-ASCII
    // letter, since each takes a different path through the escaping. 1 << 40 needs more than 32
    // bits.
    o.insert("zeta", QStringLiteral("q\"\\\n\x01é"))
        .insert("alpha", 0.1)
        .insert("big", qint64(1) << 40)
        .insert("inner", inner)
        .insert("list", QList<OrderedJsonObject>{inner, inner})
        .insert("arr", QJsonArray{1, QStringLiteral("x")});
    // The keys are deliberately not in alphabetical order, because QJsonObject would sort them and
    // hide a lost insertion order.
    EXPECT_EQ(o.keys(), (QStringList{"zeta", "alpha", "big", "inner", "list", "arr"}));
    const QByteArray text = o.toJson();
    EXPECT_EQ(text, QByteArray("{\"zeta\":\"q\\\"\\\\\\n\\u0001\xC3\xA9\",\"alpha\":0.1,"
                               "\"big\":1099511627776,\"inner\":{\"z\":1,\"a\":null},"
                               "\"list\":[{\"z\":1,\"a\":null},{\"z\":1,\"a\":null}],"
                               "\"arr\":[1,\"x\"]}"));
    // The text is valid JSON with the same content as the unordered form.
    EXPECT_EQ(QJsonDocument::fromJson(text).object(), o.toJsonObject());
}

TEST(IsoDateTime, WritesLocalMillisecondsAndReadsCommonForms) {
    const QDateTime t(QDate(2025, 3, 1), QTime(21, 14, 5, 123), Qt::LocalTime);
    // The stored text carries no offset, so parse() has to take such a text as local time for the
    // round trip to hold.
    EXPECT_EQ(IsoDateTime::format(t), QStringLiteral("2025-03-01T21:14:05.123"));
    EXPECT_EQ(IsoDateTime::parse(IsoDateTime::format(t)), t);
    EXPECT_EQ(IsoDateTime::parse(u"2025-03-01T21:14:05.123456"), t) << "microseconds are cut";
    // A space may stand in for the T. The .1239 is cut to 123 ms; rounding would give 124.
    EXPECT_EQ(IsoDateTime::parse(u"2025-03-01 21:14:05.1239"), t);
    EXPECT_EQ(IsoDateTime::parse(u"2025-03-01"),
              QDateTime(QDate(2025, 3, 1), QTime(0, 0), Qt::LocalTime));
    // QDateTime compares instants, so this checks the moment in time, not which time zone the
    // result is kept in.
    EXPECT_EQ(IsoDateTime::parse(u"2025-03-01T20:14:05.123Z"),
              QDateTime(QDate(2025, 3, 1), QTime(20, 14, 5, 123), Qt::UTC));
    // 23:14 at two hours ahead of UTC is 21:14 UTC.
    EXPECT_EQ(IsoDateTime::parse(u"2025-03-01T23:14:05.123+02:00"),
              QDateTime(QDate(2025, 3, 1), QTime(21, 14, 5, 123), Qt::UTC));
    // Well-formed but impossible dates and times fail like plain junk, and so do a dot without
    // digits and text after a valid time. The result is nullopt, not an exception.
    for (const char16_t* bad : {u"", u"2025-13-01", u"2025-02-30", u"2025-03-01T25:00",
                                u"2025-03-01T10:00:00.", u"yesterday", u"2025-03-01T10:00junk"})
        EXPECT_EQ(IsoDateTime::parse(bad), std::nullopt) << QString::fromUtf16(bad).toStdString();
}

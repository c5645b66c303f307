/*
 * Turns a finished probe into the text of one JSON object. Small builders each make a list of name
 * and value pairs for one nested object, ProbeMembers puts them together, and the public functions
 * serialise the list. Every value in such a list is already JSON text: strings pass through
 * JsonString first, while numbers, null and nested objects go in bare. The shape function runs the
 * same builders on an empty result, so the names it lists come from the code that writes the
 * records.
 */
#include "app/probe_record.h"

#include <vector>

#include "app/describe.h"
#include "app/json_text.h"
#include "app/say.h"
#include "platform/number_text.h"

namespace app {

namespace {

// The layout's readout controls set both the keys and their order. Readouts::Of answers with the
// magnitude for a quantity it doesn't know, so a new readout needs a branch there or it silently
// repeats E.
JsonMembers ReadoutMembers(const Readouts& readouts) {
    JsonMembers members;
    for (const Control* control : ReadoutControls())
        members.emplace_back(control->readout->quantity, JsonString(readouts.Of(control->readout->quantity)));
    return members;
}

// A quantity for which NoteOf gives null gets no member at all, so this object can have fewer keys
// than the readouts.
JsonMembers NoteMembers(const ExactComparison& exact) {
    JsonMembers members;
    for (const Control* control : ReadoutControls())
        if (const ExactReadout* note = exact.NoteOf(control->readout->quantity))
            members.emplace_back(control->readout->quantity, JsonString(note->tooltip));
    return members;
}

JsonMembers ReadingMembers(const ProbeResult& result, const ExactComparison& exact) {
    // The exact value's text is used only where a value exists; otherwise the cell holds the
    // wording for an undefined field.
    return {{"distance", JsonString(exact.distanceText)},
            {"exactE", JsonString(exact.e.value ? exact.e.text : Say("cell.undefined"))},
            {"potential", JsonString(result.potentialCell)},
            {"length", JsonString(result.length)},
            {"density", JsonString(result.density)}};
}

JsonMembers PointMembers(const ProbeResult& result) {
    // The point is fixed here because JSON numbers need it, whatever decimal separator the user
    // has; these values are therefore unquoted.
    return {{"x", platform::FormatShortest(result.pointX, ".")}, {"y", platform::FormatShortest(result.pointY, ".")}};
}

JsonMembers PotentialMembers(const ProbeResult& result) {
    return {{"shown", JsonString(result.potentialShown)}, {"cell", JsonString(result.potentialCell)}};
}

JsonMembers TypedMembers(const TypedPoint& typed) {
    return {{"X", std::to_string(typed.X)}, {"Y", std::to_string(typed.Y)}, {"note", JsonString(typed.note)}};
}

// What the probe found as spoken (a clause), then the sentences after it (an
// accuracy note, a wire typed but not plotted); the clause alone where
// nothing follows, nothing where the probe found nothing to say (the error
// box says it).
std::string Spoken(const std::string& found, std::string_view accuracy, std::string_view unplotted) {
    // An empty `found` wins even when `unplotted` has text: a probe that faulted off the wire
    // stays silent here.
    if (found.empty() || (accuracy.empty() && unplotted.empty()))
        return found;
    return JoinSentences({AsSentence(found), accuracy, unplotted});
}

JsonMembers ProbeMembers(const ProbeResult& result, std::string_view lastReading, std::string_view unplotted = {}) {
    const std::string error = result.error ? JsonString(*result.error) : "null";
    // Program::Probe fills both optionals only on success, so a failed probe takes this branch. It
    // must name the same nine members as the one below, since the shape is read from the full
    // branch alone.
    if (!result.readouts || !result.exact)
        return {{"error", error},        {"readouts", "null"}, {"notes", "null"},     {"reading", "null"},
                {"spoken", JsonString(Spoken(result.spoken, "", unplotted))}, {"point", "null"}, {"potential", "null"},
                {"accuracy", JsonString("")}, {"lastReading", JsonString(lastReading)}};
    const std::string& accuracy = result.exact->accuracy;
    return {{"error", error},
            {"readouts", JsonObject(ReadoutMembers(*result.readouts))},
            {"notes", JsonObject(NoteMembers(*result.exact))},
            {"reading", JsonObject(ReadingMembers(result, *result.exact))},
            {"spoken", JsonString(Spoken(Say("probe.with-potential", "readouts"_is = result.spoken,
                                             "potential"_is = result.potentialShown),
                                         accuracy, unplotted))},
            {"point", JsonObject(PointMembers(result))},
            {"potential", JsonObject(PotentialMembers(result))},
            {"accuracy", JsonString(accuracy)},
            {"lastReading", JsonString(lastReading)}};
}

std::string Names(const JsonMembers& members) {
    std::vector<std::string> names;
    for (const auto& member : members)
        names.push_back(JsonString(member.first));
    return JsonArray(names);
}

} // namespace

std::string ProbeRecord(const ProbeResult& result, std::string_view lastReading, std::string_view unplotted) {
    return JsonObject(ProbeMembers(result, lastReading, unplotted));
}

std::string TypedProbeRecord(const TypedPoint& typed, const ProbeResult& result, std::string_view lastReading,
                             std::string_view unplotted) {
    // An unreadable text means `result` is ignored: the record carries the typing error and the
    // last reading, with neither `unplotted` nor a "typed" member.
    if (typed.error) {
        ProbeResult failed;
        failed.error = typed.error;
        return ProbeRecord(failed, lastReading);
    }
    JsonMembers record = ProbeMembers(result, lastReading, unplotted);
    record.emplace_back("typed", JsonObject(TypedMembers(typed)));
    return JsonObject(record);
}

std::string ProbeRecordShape() {
    // Both optionals are engaged with default contents so that ProbeMembers takes its full branch;
    // only names are kept from it.
    ProbeResult full;
    full.readouts.emplace();
    full.exact.emplace();
    // The record's own members as ProbeMembers writes them, each object
    // among them with its members' names.
    const std::pair<std::string_view, std::string> parts[] = {
        {"readouts", Names(ReadoutMembers(*full.readouts))},
        {"notes", Names(NoteMembers(*full.exact))},
        {"reading", Names(ReadingMembers(full, *full.exact))},
        {"point", Names(PointMembers(full))},
        {"potential", Names(PotentialMembers(full))},
    };
    JsonMembers shape;
    for (const auto& member : ProbeMembers(full, "")) {
        // Members that aren't objects, such as "error", match no part below and keep this empty
        // list.
        shape.emplace_back(member.first, "[]");
        for (const auto& [name, names] : parts)
            if (member.first == name)
                shape.back().second = names;
    }
    // Added by hand because ProbeMembers doesn't write it, just as TypedProbeRecord appends it
    // last.
    shape.emplace_back("typed", Names(TypedMembers({})));
    return JsonObject(shape);
}

} // namespace app

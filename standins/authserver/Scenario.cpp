/*
 * Turns scenario text into lists of actions, building pattern packets and start replies as bytes
 * while it parses. ParseScenario points `target` at the list the next lines feed and moves it on
 * each "connection" line, where the per-block sequence number also restarts. A line it cannot read
 * is kept in `errors`, and parsing goes on. ActionsFor later picks one list for a connection.
 */
#include "Scenario.h"

#include <sstream>

namespace kd::authserver {
namespace {

bool ToInt(const std::string& text, int& value) {
  std::istringstream in(text);
  // The whole text must be one number: "12" passes, while "12x", "12 " and "" fail, because
  // in.eof() is not reached.
  return (in >> value) && in.eof();
}

}  // namespace

const std::vector<Action>& Scenario::ActionsFor(int connection) const {
  // The first block with a matching number wins; a second block with the same number is never run.
  for (const auto& [number, actions] : forConnection)
    if (number == connection) return actions;
  return forAll;
}

Bytes PatternPacket(int32_t type, int32_t length, int connection, int sequence) {
  Bytes payload;
  PutLe32(payload, connection);
  PutLe32(payload, sequence);
  // Byte i is (sequence + i) truncated to 8 bits: with length 10 and sequence 2, bytes 8 and 9 are
  // 10 and 11.
  for (int32_t i = 8; i < length; ++i) payload.push_back(static_cast<uint8_t>(sequence + i));
  // For lengths below 8 this cuts the connection and sequence prefix short; length 3 keeps only
  // the connection's low three bytes.
  payload.resize(static_cast<size_t>(length < 0 ? 0 : length));
  return Packet(type, payload);
}

Bytes StartReplyPayload(const std::string& kind, const std::string& arg) {
  Bytes out;
  PutLe32(out, kStartReply);
  // 578 is 4 (type) + 4 (size) + 4 (result) + 4 (error) + 524 (address) + 34 (second text) + 4
  // (redirect).
  PutLe32(out, 578);
  int32_t result = 0, error = 0, redirect = 0;
  std::string address;
  if (kind == "allow") {
    result = 1;
    redirect = 1;
    // An empty ARG keeps redirect 1, and an ARG that is not a number yields an empty payload, so
    // the caller reports the line.
    if (!arg.empty() && !ToInt(arg, redirect)) return {};
  } else if (kind == "limit") {
    error = 20;
  } else if (kind == "patch" || kind == "short") {
    error = 1;
    address = arg;
  } else {
    return {};
  }
  PutLe32(out, result);
  PutLe32(out, error);
  Bytes field;
  // Each byte of the address becomes one UTF-16 unit with a zero high byte. 261 units fill 522 of
  // the 524 bytes, so the last unit stays zero.
  for (unsigned char c : address.substr(0, 261)) {
    field.push_back(c);
    field.push_back(0);
  }
  field.resize(524, 0);
  out.insert(out.end(), field.begin(), field.end());
  const std::string second = "KD";
  field.assign(34, 0);
  // "KD" goes into the low bytes of the first two units of the 17-unit field; the rest stays zero.
  for (size_t i = 0; i < second.size(); ++i) field[2 * i] = static_cast<uint8_t>(second[i]);
  out.insert(out.end(), field.begin(), field.end());
  PutLe32(out, redirect);
  // Drops the last byte of the redirect flag, which gives the 577-byte payload.
  if (kind == "short") out.pop_back();
  return out;
}

Scenario ParseScenario(const std::string& text, int connection) {
  Scenario scenario;
  std::vector<Action>* target = &scenario.forAll;
  int sequence = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // A '#' anywhere on the line cuts it there, so it can also end a line that holds an action.
    if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string verb;
    if (!(words >> verb)) continue;
    Action action;
    bool ok = true;
    if (verb == "connection") {
      std::string which;
      int number = 0;
      ok = static_cast<bool>(words >> which) && (which == "*" || ToInt(which, number));
      if (ok) {
        // Sequence numbers restart in each block, so every connection's packets count from 0.
        sequence = 0;
        if (which == "*") {
          target = &scenario.forAll;
        } else {
          scenario.forConnection.emplace_back(number, std::vector<Action>{});
          // Taken after emplace_back, because growing forConnection can move the lists that came
          // before.
          target = &scenario.forConnection.back().second;
        }
        continue;
      }
    } else if (verb == "packet" || verb == "stream") {
      int count = 1;
      int32_t type = 0, length = 0;
      if (verb == "stream") ok = static_cast<bool>(words >> count);
      // COUNT 0 still gives a valid, empty queue action; LENGTH is held to 0 to kMaxPayload, the
      // same bound the server enforces on requests.
      ok = ok && (words >> type >> length) && length >= 0 && length <= kMaxPayload && count >= 0;
      action.kind = Action::Kind::kQueue;
      for (int i = 0; ok && i < count; ++i) {
        // The sequence goes on across every packet and stream line of the block, not just within
        // one line.
        const Bytes p = PatternPacket(type, length, connection, sequence++);
        action.bytes.insert(action.bytes.end(), p.begin(), p.end());
      }
    } else if (verb == "header") {
      int32_t type = 0, length = 0;
      // No length check here, so a header can announce a negative or oversized length.
      ok = static_cast<bool>(words >> type >> length);
      action.kind = Action::Kind::kQueue;
      PutLe32(action.bytes, type);
      PutLe32(action.bytes, length);
    } else if (verb == "startreply" || verb == "answer") {
      std::string kind, arg;
      // A missing KIND leaves an empty string, which StartReplyPayload rejects as unknown.
      words >> kind >> arg;
      const Bytes payload = StartReplyPayload(kind, arg);
      ok = !payload.empty();
      action.kind = verb == "answer" ? Action::Kind::kAnswer : Action::Kind::kQueue;
      action.bytes = Packet(kStartReply, payload);
    } else if (verb == "write") {
      action.kind = Action::Kind::kWrite;
    } else if (verb == "writesplit") {
      action.kind = Action::Kind::kWriteSplit;
      ok = (words >> action.pieceSize >> action.ms) && action.pieceSize > 0 && action.ms >= 0;
    } else if (verb == "sleep") {
      action.kind = Action::Kind::kSleep;
      ok = (words >> action.ms) && action.ms >= 0;
    } else if (verb == "reset") {
      action.kind = Action::Kind::kReset;
    } else if (verb == "close") {
      action.kind = Action::Kind::kClose;
    } else {
      ok = false;
    }
    if (ok) {
      target->push_back(std::move(action));
    } else {
      // Records the line as it stands after the comment was stripped.
      scenario.errors.push_back(line);
    }
  }
  return scenario;
}

}  // namespace kd::authserver

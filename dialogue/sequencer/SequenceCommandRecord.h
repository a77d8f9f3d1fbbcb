#pragma once
// One command of sequence text, as parsed and as queued by the sequencer.

#include <string>
#include <vector>

namespace dialogue {

struct SequenceCommandRecord {
    std::string command;
    std::vector<std::string> parameters;
    // Parsed: seconds after the sequence plays. Queued: the dialogue-clock time to start.
    float startTime = 0.0f;
    std::string waitMessage;
    std::string endMessage;
    bool required = false;

    SequenceCommandRecord() = default;
    SequenceCommandRecord(std::string command, std::vector<std::string> parameters, float startTime,
                          std::string waitMessage, std::string endMessage, bool required)
        : command(std::move(command)),
          parameters(std::move(parameters)),
          startTime(startTime),
          waitMessage(std::move(waitMessage)),
          endMessage(std::move(endMessage)),
          required(required) {}
};

}  // namespace dialogue

#pragma once

#include <nlohmann/json.hpp>

#include <stdexcept>

// JSON at the wire and storage boundary keeps the exact number kinds and the key order of
// the written forms.
using Json = nlohmann::ordered_json;

// A JSON value that does not have the form a record expects (a wrong type under a key, an
// unknown enum text, ...). Callers turn it into their own typed failure.
class JsonDecodeError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The kiosk's HTTP protocol under "/app", and the uploaded files under "/static/upload".
#pragma once

#include "store.h"

#include <filesystem>
#include <string>

namespace httplib {
class Server;
}

namespace shop {

struct ApiConfig {
    std::filesystem::path mediaDir;
    // Scheme, host and port by which kiosks reach this server, without a trailing "/". When
    // empty, the Host header of each request is used, else the bound address.
    std::string publicUrl;
    std::string boundAddress; // "127.0.0.1:8080" or "[::1]:8080"
};

// Every answer is the envelope {"success", "message", "data"} (uploaded files excepted).
void installApi(httplib::Server &server, Store &store, const ApiConfig &config);

constexpr size_t kMaxBodyBytes = 1024 * 1024;

} // namespace shop

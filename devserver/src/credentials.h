// Password hashing and bearer tokens (libsodium).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace shop {

// Must be called once before any other function here.
void initCrypto();

// A slow salted hash in libsodium's self-describing text form (Argon2id).
std::string hashPassword(std::string_view password);
// Checks a password against hashPassword()'s text. At most two checks run at a time.
bool verifyPassword(std::string_view password, const std::string &storedHash);
// A hash of a random password: checked against when the username is unknown, so that an
// unknown username takes as long as a wrong password.
const std::string &decoyPasswordHash();

// A new bearer token: 64 hexadecimal digits (256 random bits). Its first 16 digits are the
// token's public id (the database key); only a hash of the whole token is stored.
struct IssuedToken {
    std::string token;
    std::string id;
    std::string hash;
};
IssuedToken issueToken();

// Splits a presented token into its id and hash; nothing when it is not of our form.
struct PresentedToken {
    std::string id;
    std::string hash;
};
std::optional<PresentedToken> parseToken(std::string_view token);

// Constant-time comparison of two token hashes.
bool sameHash(const std::string &a, const std::string &b);

// A random record id: 24 lower-case hexadecimal digits.
std::string newRecordId();

} // namespace shop

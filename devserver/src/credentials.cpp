/*
 * Password hashing and bearer tokens built on libsodium; initCrypto must succeed before any other
 * function here runs. Passwords use crypto_pwhash strings at interactive limits, with at most two
 * hashing operations running at once. issueToken returns a 64-character lowercase hex token
 * together with its 16-character id and a BLAKE2b hash. parseToken rebuilds the same id and hash
 * from a presented token, for comparison with sameHash.
 */
#include "credentials.h"

#include <sodium.h>

#include <semaphore>
#include <stdexcept>

namespace shop {

namespace {

constexpr size_t kTokenBytes = 32;
constexpr size_t kTokenIdChars = 16;

// Each check takes crypto_pwhash_MEMLIMIT_INTERACTIVE (64 MiB): bound the memory of a burst.
std::counting_semaphore<2> g_hashSlots(2);

struct SlotGuard {
    SlotGuard() { g_hashSlots.acquire(); }
    ~SlotGuard() { g_hashSlots.release(); }
};

std::string toHex(const unsigned char *data, size_t size)
{
    // Leaves room for the terminating NUL that sodium_bin2hex writes, then drops it: 16 bytes give
    // 32 characters.
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), data, size);
    hex.pop_back();
    return hex;
}

std::string tokenHash(std::string_view token)
{
    unsigned char digest[crypto_generichash_BYTES];
    crypto_generichash(digest, sizeof digest, reinterpret_cast<const unsigned char *>(token.data()), token.size(),
                       nullptr, 0);
    return std::string(reinterpret_cast<const char *>(digest), sizeof digest);
}

} // namespace

void initCrypto()
{
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium could not be initialised");
}

std::string hashPassword(std::string_view password)
{
    char out[crypto_pwhash_STRBYTES];
    // Blocks while two other hashes or verifications are running.
    SlotGuard slot;
    if (crypto_pwhash_str(out, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return out;
}

bool verifyPassword(std::string_view password, const std::string &storedHash)
{
    SlotGuard slot;
    return crypto_pwhash_str_verify(storedHash.c_str(), password.data(), password.size()) == 0;
}

const std::string &decoyPasswordHash()
{
    // Computed on first use and then shared: the hash of a random 32-character password, so
    // verifying against it costs as much as a real check.
    static const std::string decoy = [] {
        unsigned char random[16];
        randombytes_buf(random, sizeof random);
        return hashPassword(toHex(random, sizeof random));
    }();
    return decoy;
}

IssuedToken issueToken()
{
    unsigned char random[kTokenBytes];
    randombytes_buf(random, sizeof random);
    IssuedToken issued;
    issued.token = toHex(random, sizeof random);
    sodium_memzero(random, sizeof random);
    // The id is the first 8 random bytes, in hex.
    issued.id = issued.token.substr(0, kTokenIdChars);
    issued.hash = tokenHash(issued.token);
    return issued;
}

std::optional<PresentedToken> parseToken(std::string_view token)
{
    // Accepts exactly 64 lowercase hex characters, as issueToken produces, and rejects anything
    // else before hashing.
    if (token.size() != kTokenBytes * 2)
        return std::nullopt;
    for (char c : token) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return std::nullopt;
    }
    return PresentedToken{std::string(token.substr(0, kTokenIdChars)), tokenHash(token)};
}

bool sameHash(const std::string &a, const std::string &b)
{
    // Constant-time comparison for equal lengths; differing lengths fail at once.
    return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string newRecordId()
{
    unsigned char random[12];
    randombytes_buf(random, sizeof random);
    return toHex(random, sizeof random);
}

} // namespace shop

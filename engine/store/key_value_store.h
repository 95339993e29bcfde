#pragma once
#include <string>
#include <string_view>

namespace eng {

// What a key holds. `Null` is a value without content that only an outside edit of the file leaves
// (the game never writes one); it reads as the fallback of every getter.
enum class ValueKind { Absent, Int, Float, String, Null };

// The persistent settings store: small named values of three kinds. Setters change the in-memory
// copy only; save() makes every change durable before it returns. Reading a key that holds a value
// of another kind gives the fallback, as an absent key does.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual bool has(std::string_view key) const = 0;
    virtual ValueKind kind(std::string_view key) const = 0;
    virtual int getInt(std::string_view key, int fallback = 0) const = 0;
    virtual float getFloat(std::string_view key, float fallback = 0.0f) const = 0;
    virtual std::string getString(std::string_view key, std::string_view fallback = {}) const = 0;

    virtual void setInt(std::string_view key, int value) = 0;
    virtual void setFloat(std::string_view key, float value) = 0;  // read back bit for bit
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual void remove(std::string_view key) = 0;
    // Sets `to` to exactly what `from` holds, whatever its kind. False (nothing changed) when `from`
    // is absent. This is how a value the caller cannot read is kept aside unchanged.
    virtual bool copy(std::string_view from, std::string_view to) = 0;

    // Writes all changes since the last successful save. On failure returns false, keeps the
    // changes pending for the next call, and lastError() names the file and the cause.
    virtual bool save() = 0;
    virtual const std::string& lastError() const = 0;
};

}  // namespace eng

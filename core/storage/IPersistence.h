#pragma once
// What the storage reads and writes: an object that owns one record and lets the storage
// replace it. Data models are the usual implementers; a service that keeps a record of its
// own (analytics counters) implements it directly.
#include "engine/json/JsonSerializable.h"

#include <memory>
#include <string>
#include <string_view>

namespace varno {

class IPersistence {
public:
    virtual ~IPersistence() = default;

    // True when the last load found no stored record and a default one was written first.
    virtual bool JustCreate() const = 0;
    virtual void SetJustCreate(bool justCreate) = 0;

    // The record that is stored.
    virtual const engine::IJsonSerializable& Persistence() const = 0;
    // Replaces the record with one read from the store. A record of a class this object
    // does not keep is an error (InvalidCastError); the current record then stays.
    virtual void SetPersistence(std::unique_ptr<engine::IJsonSerializable> record) = 0;
    // A new default record of the class this object keeps, for reading into: a failed read
    // then leaves the current record untouched.
    virtual std::unique_ptr<engine::IJsonSerializable> CreatePersistence() const = 0;

    // The full, namespace-qualified class name the outside world knows this object by; the
    // default storage key.
    virtual std::string_view FullClassName() const = 0;
    // The text form in log lines.
    virtual std::string ToString() const { return std::string(FullClassName()); }
};

}  // namespace varno

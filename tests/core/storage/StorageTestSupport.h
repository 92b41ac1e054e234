/*
 * A JSON record with two fields, and a model that owns one behind a unique_ptr. CreatePersistence
 * makes a record with default values, SetPersistence takes ownership of one, and Persistence lends
 * the current one out as const. The record, the flag and the write count are public, so a test can
 * read directly what arrived and how often.
 */
#pragma once
// A small record and a persistence object around it, so the storage is tested without the
// profile's own rules.
#include "core/storage/IPersistence.h"
#include "core/storage/InvalidCastError.h"

#include "engine/json/JsonMembers.h"

#include <memory>
#include <string>

namespace storage_test {

struct TestRecord final : varno::engine::IJsonSerializable {
    std::string Name = "default";
    int Count = 0;
    void ToJson(varno::engine::Json& out) const override {
        out["Name"] = Name;
        out["Count"] = Count;
    }
    void FromJson(const varno::engine::Json& in) override {
        varno::engine::ReadMember(in, "Name", Name);
        varno::engine::ReadMember(in, "Count", Count);
    }
};

class TestModel final : public varno::IPersistence {
public:
    static constexpr std::string_view FullName = "Tests.Storage.TestModel";

    bool JustCreate() const override { return justCreate; }
    void SetJustCreate(bool value) override { justCreate = value; }
    const varno::engine::IJsonSerializable& Persistence() const override { return *record; }
    void SetPersistence(std::unique_ptr<varno::engine::IJsonSerializable> value) override {
        // The cast comes before the release: for null or another type it yields null, and the
        // throw leaves value owning the object and the old record and count as they were.
        auto* typed = dynamic_cast<TestRecord*>(value.get());
        if (!typed) throw varno::InvalidCastError("not a TestRecord");
        value.release();
        record.reset(typed);
        ++recordWrites;
    }
    std::unique_ptr<varno::engine::IJsonSerializable> CreatePersistence() const override {
        return std::make_unique<TestRecord>();
    }
    std::string_view FullClassName() const override { return FullName; }

    std::unique_ptr<TestRecord> record = std::make_unique<TestRecord>();
    bool justCreate = false;
    int recordWrites = 0;
};

}  // namespace storage_test

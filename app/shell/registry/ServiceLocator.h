#pragma once

#include <QString>
#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace tavelo {

// A lookup of a type that was never registered, or with the wrong kind of recipe.
class RegistryError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// The process-wide service registry: a type maps to a lazy singleton (built on first lookup, then
// shared) or a factory (a new instance for each lookup, owned by the caller).
class ServiceLocator {
public:
    template <typename T> using Maker = std::function<std::unique_ptr<T>()>;

    template <typename T> void registerLazySingleton(Maker<T> make) {
        Entry e;
        e.kind = Kind::LazySingleton;
        e.make = [make = std::move(make)]() -> std::shared_ptr<void> {
            return std::shared_ptr<T>(make());
        };
        put(typeid(T), std::move(e));
    }

    template <typename T> void registerFactory(Maker<T> make) {
        Entry e;
        e.kind = Kind::Factory;
        e.factory = std::move(make);
        put(typeid(T), std::move(e));
    }

    // The singleton for T, built on first use.
    template <typename T> T& get() {
        Entry& e = find(typeid(T), Kind::LazySingleton);
        if (!e.instance) {
            e.instance = e.make();
            order_.push_back(typeid(T));
        }
        return *static_cast<T*>(e.instance.get());
    }

    // A new T; the caller owns and closes it.
    template <typename T> std::unique_ptr<T> create() {
        Entry& e = find(typeid(T), Kind::Factory);
        return std::any_cast<const Maker<T>&>(e.factory)();
    }

    template <typename T> bool isRegistered() const { return entries_.count(typeid(T)) > 0; }
    template <typename T> bool isBuilt() const {
        const auto it = entries_.find(typeid(T));
        return it != entries_.end() && it->second.instance != nullptr;
    }

    // Destroys the built singletons, newest first, and forgets every recipe (end of process, tests).
    void reset();

    static QString typeName(const std::type_index& type);

private:
    enum class Kind { LazySingleton, Factory };
    struct Entry {
        Kind kind = Kind::LazySingleton;
        std::function<std::shared_ptr<void>()> make;
        std::any factory;
        std::shared_ptr<void> instance;
    };

    void put(std::type_index type, Entry entry);
    Entry& find(std::type_index type, Kind kind);

    std::unordered_map<std::type_index, Entry> entries_;
    std::vector<std::type_index> order_;
};

// The one registry of the process.
ServiceLocator& sl();

} // namespace tavelo

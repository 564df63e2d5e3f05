/*
 * Holds the untemplated half of the registry: recipes are stored by type, looked up with a check
 * of their kind, and dropped together at teardown. Registration has to precede lookup, and misuse
 * throws RegistryError.
 */
#include "registry/ServiceLocator.h"

#include <cstdlib>
#include <cxxabi.h>

namespace tavelo {

ServiceLocator& sl() {
    static ServiceLocator instance;
    return instance;
}

QString ServiceLocator::typeName(const std::type_index& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the buffer is released with free, not delete.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
}

void ServiceLocator::put(std::type_index type, Entry entry) {
    // Checked first because emplace would silently keep the old recipe.
    if (entries_.count(type))
        throw RegistryError("ServiceLocator: " + typeName(type).toStdString() +
                            " is already registered");
    entries_.emplace(type, std::move(entry));
}

ServiceLocator::Entry& ServiceLocator::find(std::type_index type, Kind kind) {
    const auto it = entries_.find(type);
    if (it == entries_.end())
        throw RegistryError("ServiceLocator: " + typeName(type).toStdString() +
                            " is not registered");
    if (it->second.kind != kind)
        throw RegistryError("ServiceLocator: " + typeName(type).toStdString() +
                            " is registered as " +
                            (it->second.kind == Kind::Factory ? "a factory" : "a lazy singleton"));
    return it->second;
}

void ServiceLocator::reset() {
    // Later singletons may hold references to earlier ones: tear down newest first.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        // get() records a type after its maker returns, so if A's maker looks up B, order_ is B, A
        // and A is destroyed first.
        auto found = entries_.find(*it);
        if (found != entries_.end())
            found->second.instance.reset();
    }
    order_.clear();
    entries_.clear();
}

} // namespace tavelo

// A bridge to Java-style classes: class by name, static call returning an object, instance
// call returning a text. Every failure is raised as JavaError.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace platform {

class JavaError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An object on the Java side, answering instance calls that return a text.
class JavaObject {
public:
    using Methods = std::map<std::string, std::function<std::string()>>;
    explicit JavaObject(std::shared_ptr<const Methods> methods) : methods_(std::move(methods)) {}
    std::string callString(const std::string& method) const;

private:
    std::shared_ptr<const Methods> methods_;
};

class JavaClass {
public:
    // Throws JavaError when no class of that name is known.
    explicit JavaClass(const std::string& name);
    JavaObject callStaticObject(const std::string& method) const;

private:
    std::string name_;
};

// The desktop side of the bridge: which classes exist and what they answer.
namespace java {
using StaticMethods = std::map<std::string, std::function<JavaObject()>>;
void registerClass(const std::string& name, StaticMethods methods);
void clearClasses();
// Registers java.util.Locale, whose default locale reports this language code.
void installLocale(const std::string& languageCode);
}  // namespace java

}  // namespace platform

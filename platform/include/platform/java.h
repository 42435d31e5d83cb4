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

class JavaClasses;

class JavaClass {
public:
    // Throws JavaError when no class of that name is known.
    explicit JavaClass(const std::string& name);
    JavaObject callStaticObject(const std::string& method) const;

private:
    std::string name_;
    const std::map<std::string, std::function<JavaObject()>>* statics_;
};

// The desktop side of the bridge: which classes exist and what they answer. Each engine owns
// one; the Java side is one per process, as on the device, so the bridge resolves class names in
// the registry attached last and still alive, and knows no class while none is.
class JavaClasses {
public:
    using StaticMethods = std::map<std::string, std::function<JavaObject()>>;
    JavaClasses() = default;
    ~JavaClasses();
    JavaClasses(const JavaClasses&) = delete;
    JavaClasses& operator=(const JavaClasses&) = delete;

    void registerClass(const std::string& name, StaticMethods methods);
    void clear();
    // Registers java.util.Locale, whose default locale reports this language code.
    void installLocale(const std::string& languageCode);
    // The static methods of a class, or null when it is not known.
    const StaticMethods* find(const std::string& name) const;

    // Makes this registry the one the bridge resolves in, until it is destroyed; the one
    // attached before it then answers again.
    void attach();
    static const JavaClasses* attached();

private:
    std::map<std::string, StaticMethods> classes_;
};

}  // namespace platform

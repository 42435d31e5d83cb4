// The desktop side of the Java class bridge; it knows java.util.Locale.
#include "platform/java.h"

namespace platform {

namespace {
std::map<std::string, java::StaticMethods>& classes() {
    static std::map<std::string, java::StaticMethods> c;
    return c;
}
}  // namespace

std::string JavaObject::callString(const std::string& method) const {
    if (!methods_) throw JavaError("null object");
    auto it = methods_->find(method);
    if (it == methods_->end()) throw JavaError("no method " + method);
    return it->second();
}

JavaClass::JavaClass(const std::string& name) : name_(name) {
    if (!classes().count(name)) throw JavaError("class not found: " + name);
}

JavaObject JavaClass::callStaticObject(const std::string& method) const {
    auto& statics = classes().at(name_);
    auto it = statics.find(method);
    if (it == statics.end()) throw JavaError("no static method " + name_ + "." + method);
    return it->second();
}

namespace java {

void registerClass(const std::string& name, StaticMethods methods) { classes()[name] = std::move(methods); }
void clearClasses() { classes().clear(); }

void installLocale(const std::string& languageCode) {
    auto methods = std::make_shared<JavaObject::Methods>();
    (*methods)["getLanguage"] = [languageCode] { return languageCode; };
    registerClass("java.util.Locale", {{"getDefault", [methods] { return JavaObject(methods); }}});
}

}  // namespace java
}  // namespace platform

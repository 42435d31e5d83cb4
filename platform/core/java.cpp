// The desktop side of the Java class bridge; it knows java.util.Locale.
#include "platform/java.h"

#include <vector>

namespace platform {

namespace {
// Attached registries in order; the bridge resolves in the last. A registry leaves the list when
// it is destroyed, in whatever order the engines end.
std::vector<const JavaClasses*>& attachedRegistries() {
    static std::vector<const JavaClasses*> registries;
    return registries;
}
}  // namespace

std::string JavaObject::callString(const std::string& method) const {
    if (!methods_) throw JavaError("null object");
    auto it = methods_->find(method);
    if (it == methods_->end()) throw JavaError("no method " + method);
    return it->second();
}

JavaClass::JavaClass(const std::string& name) : name_(name) {
    const JavaClasses* classes = JavaClasses::attached();
    statics_ = classes ? classes->find(name) : nullptr;
    if (!statics_) throw JavaError("class not found: " + name);
}

JavaObject JavaClass::callStaticObject(const std::string& method) const {
    auto it = statics_->find(method);
    if (it == statics_->end()) throw JavaError("no static method " + name_ + "." + method);
    return it->second();
}

JavaClasses::~JavaClasses() { std::erase(attachedRegistries(), this); }

void JavaClasses::registerClass(const std::string& name, StaticMethods methods) { classes_[name] = std::move(methods); }
void JavaClasses::clear() { classes_.clear(); }

const JavaClasses::StaticMethods* JavaClasses::find(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : &it->second;
}

void JavaClasses::installLocale(const std::string& languageCode) {
    auto methods = std::make_shared<JavaObject::Methods>();
    (*methods)["getLanguage"] = [languageCode] { return languageCode; };
    registerClass("java.util.Locale", {{"getDefault", [methods] { return JavaObject(methods); }}});
}

void JavaClasses::attach() {
    std::erase(attachedRegistries(), this);
    attachedRegistries().push_back(this);
}

const JavaClasses* JavaClasses::attached() {
    const auto& registries = attachedRegistries();
    return registries.empty() ? nullptr : registries.back();
}

}  // namespace platform

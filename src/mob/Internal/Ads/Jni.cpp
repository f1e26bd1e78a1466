/*
 * Keeps the process's Java VM pointer and wraps the JNI calls that need care with threads,
 * references and exceptions. `SetJavaVM` has to come first, as `Env` returns null until then. The
 * lookup and creation helpers send failures through `ReportException` and return null.
 */
#include "mob/Internal/Ads/Jni.h"

#include <atomic>

#include "platform/core/Log.h"

namespace Kesto::Mob::Internal::Ads::Jni {
namespace {

std::atomic<JavaVM*> s_vm{nullptr};

}  // namespace

void SetJavaVM(JavaVM* vm) {
    // Pairs with the acquire load in `GetJavaVM`: a thread that sees the pointer also sees what
    // was written before it was stored.
    s_vm.store(vm, std::memory_order_release);
}

JavaVM* GetJavaVM() {
    return s_vm.load(std::memory_order_acquire);
}

JNIEnv* Env() {
    JavaVM* vm = GetJavaVM();
    if (!vm) return nullptr;
    void* env = nullptr;
    jint state = vm->GetEnv(&env, JNI_VERSION_1_6);
    if (state == JNI_OK) return static_cast<JNIEnv*>(env);
    if (state != JNI_EDETACHED) return nullptr;
    // A daemon thread never keeps the VM from shutting down, and stays attached for its life.
    if (vm->AttachCurrentThreadAsDaemon(&env, nullptr) != JNI_OK) return nullptr;
    return static_cast<JNIEnv*>(env);
}

std::string ToString(JNIEnv* env, jstring text) {
    if (!env || !text) return {};
    const char* chars = env->GetStringUTFChars(text, nullptr);
    if (!chars) {
        env->ExceptionClear();  // out of memory in the VM: the text is lost, the callback still counts
        return {};
    }
    std::string result(chars);
    env->ReleaseStringUTFChars(text, chars);
    return result;
}

bool ReportException(JNIEnv* env, const std::string& what) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable thrown = env->ExceptionOccurred();
    // Cleared before the lookups below, because most JNI functions must not be called while an
    // exception is pending.
    env->ExceptionClear();
    std::string text = "unknown";
    if (jclass throwable = env->FindClass("java/lang/Throwable")) {
        jmethodID toString = env->GetMethodID(throwable, "toString", "()Ljava/lang/String;");
        if (toString) {
            auto described = static_cast<jstring>(env->CallObjectMethod(thrown, toString));
            // `toString` can throw as well; that second exception is dropped and the log says
            // "unknown".
            if (env->ExceptionCheck()) {
                env->ExceptionClear();
            } else {
                text = ToString(env, described);
            }
            env->DeleteLocalRef(described);
        }
        env->DeleteLocalRef(throwable);
    }
    env->DeleteLocalRef(thrown);
    platform::Log::Error("[KestoAds] " + what + " threw " + text);
    return true;
}

jclass FindClass(JNIEnv* env, const char* name) {
    if (!env) return nullptr;
    jclass local = env->FindClass(name);
    if (!local) {
        // `ReportException` returns false when nothing was pending, so the plain message is logged
        // only then.
        if (!ReportException(env, std::string("Looking up ") + name))
            platform::Log::Error(std::string("[KestoAds] No Java class ") + name);
        return nullptr;
    }
    // A local reference is valid only on this thread and for a limited time; the global one lasts
    // until the caller deletes it.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    return global;
}

// `env` and `type` must not be null. If the constructor is missing, creation is skipped and the
// pending exception is reported.
jobject NewObject(JNIEnv* env, jclass type, const char* name) {
    jmethodID construct = env->GetMethodID(type, "<init>", "()V");
    jobject local = construct ? env->NewObject(type, construct) : nullptr;
    if (!local) {
        if (!ReportException(env, std::string("Creating ") + name))
            platform::Log::Error(std::string("[KestoAds] Could not create ") + name);
        return nullptr;
    }
    jobject global = env->NewGlobalRef(local);
    env->DeleteLocalRef(local);
    return global;
}

}  // namespace Kesto::Mob::Internal::Ads::Jni

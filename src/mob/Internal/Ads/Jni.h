#pragma once
// The few JNI services the ad bridge needs: the process's Java VM, an environment for the calling
// thread, Java strings as UTF-8, and pending Java exceptions turned into log lines.
#include <jni.h>

#include <string>

namespace Kesto::Mob::Internal::Ads::Jni {

// Set once by whoever owns the VM (JNI_OnLoad on a phone, the test that creates one here).
void SetJavaVM(JavaVM* vm);
JavaVM* GetJavaVM();

// The calling thread's environment, attaching the thread (as a daemon) the first time; null without a VM.
JNIEnv* Env();

// UTF-8 of a Java string; empty for null.
std::string ToString(JNIEnv* env, jstring text);

// Logs and clears a pending Java exception; true when there was one. `what` names the call.
bool ReportException(JNIEnv* env, const std::string& what);

// A class by its binary name with slashes ("com/kesto/mob/ads/AdsCallbacks") as a global reference;
// null (logged) when it cannot be found.
jclass FindClass(JNIEnv* env, const char* name);

// A new instance through the class's constructor without arguments, as a global reference; null
// (logged, naming `name`) when the class has no such constructor or it threw.
jobject NewObject(JNIEnv* env, jclass type, const char* name);

}  // namespace Kesto::Mob::Internal::Ads::Jni

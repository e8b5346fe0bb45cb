#pragma once

// What every GL user needs of the current context: draining its errors, reading integer
// state and looking up extensions. Main (GL) thread only.

namespace engine2d
{

// Takes every pending GL error and returns how many there were; each one is logged with
// `where` unless it is null. Stops after a bounded number, since a lost context can report
// errors for ever.
int takeGLErrors(const char* where);

// Reads one integer of GL state. False, with value untouched and no error left pending, when
// the context does not know the name. Errors pending before the call are logged and taken.
bool queryGLInteger(unsigned int name, int& value);

// True when the space-separated list holds name as a whole token, not as a prefix of a longer
// one. A null list holds nothing.
bool hasExtensionToken(const char* list, const char* name);

// True when the current context lists the extension.
bool hasGLExtension(const char* name);

} // namespace engine2d

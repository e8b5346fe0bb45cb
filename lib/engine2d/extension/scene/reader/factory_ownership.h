#pragma once

namespace engine2d
{
class SGObject;
}

namespace engine2d::extension
{

// Lets go of an object the editor object factory made that the caller does not keep. Trigger
// conditions and actions come with a reference the caller owns and are released; components
// and widgets come autoreleased and widget readers are shared, so they are left alone. A scene
// file may name any registered class anywhere; this settles ownership by what the object is,
// whatever place named it. Null is ignored.
void letGoOfFactoryObject(SGObject* object);

} // namespace engine2d::extension

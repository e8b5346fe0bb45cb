-- Script reference of the StageBuilder module page: its summary and intro.
return {
    module = "StageBuilder",
    summary = "Loading StageBuilder documents (.sgbi) into node trees and playing their timelines.",
    intro = [[
StageBuilder documents are node trees with timelines, made in the editor. Scripts load them
through an `SGBProxy`: `proxy:createSGBReader()` makes the `SGBReader` that
`proxy:readSGBFromFile(name, reader, setOwner)` needs (any other reader object, or nil, gives
nil). The load returns the document's root node; the reader then holds the document's
`SGBAnimationManager`, which plays its timelines (sequences) by name and lists the outlets and
callbacks for scripts to wire up (`proxy:setCallback`). `getNodeTypeName` says which class to
cast a loaded node to.

```lua
local proxy = SGBProxy:create()
local reader = proxy:createSGBReader()
local root = proxy:readSGBFromFile("ui/title.sgbi", reader, true)
if root then
    proxy:addChild(root)
    local manager = reader:getAnimationManager()
    manager:runAnimationsForSequenceNamed("intro")
    local names = manager:getDocumentOutletNames() -- an SGArray of SGString
    print(names:count(), proxy:getNodeTypeName(root))
end
```
]],
}

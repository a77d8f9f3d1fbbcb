local mt = {__index = function(t, k) return k .. "!" end}
local o = setmetatable({}, mt)
function o:greet(name) return self.hello .. name end
return o:greet("a")
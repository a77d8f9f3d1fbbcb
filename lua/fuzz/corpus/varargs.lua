local function f(...) return ... end
local a, b, c = f(1, f(2, 3))
return {f(a, b, c)}, (f(1, 2))
-- function t.name() and function t:name() store as t.name = function ... does.
local log = {}
local proxy = setmetatable({}, {__newindex = function(t, k, v) rawset(t, k, v) log[#log + 1] = k end})
function proxy.f() return "f" end
function proxy:m() return "m" end
print(#log)
print(log[1])
print(log[2])
print(proxy.f())
print(proxy:m())
local store = {}
local t = setmetatable({}, {__newindex = store})
function t.g() return "g" end
function t:h() return "h" end
print(rawget(t, "g"))
print(store.g())
print(store.h(t))
-- A key the table holds is replaced in place, as an assignment would.
local held = setmetatable({k = 1}, {__newindex = function() error("not asked") end})
function held.k() return "k" end
print(held.k())
-- The path is read as t.a.b is, __index included.
local base = {inner = {}}
local a = setmetatable({}, {__index = base})
function a.inner.c() return "c" end
print(base.inner.c())
-- A plain name still goes to the local in scope, else the global.
local function keep() return "local" end
function keep() return "assigned" end
print(keep())

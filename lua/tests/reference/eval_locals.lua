-- Locals holding nil stay locals; parameters passed nil are nil.
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  print(select("#", ...) .. ": " .. table.concat(parts, " "))
end
x = 5
local function f(x) return x end
show(f(nil), f(), f(7))
Actor = "global actor"
local function g(Actor) return Actor end
show(g(nil))
local function h()
  local y = 1
  y = nil
  return y
end
y = "global y"
show(h())
local function k()
  local z = "local"
  do z = nil end
  return z
end
z = "global z"
show(k())
local function p(a) a = 3 end
a = "global a"
p()
show(a)
local function q(v)
  if v == nil then v = "default" end
  return v
end
show(q(), q(nil), q(false), q(0))
local function dup(b, b) return b end
show(dup(1, 2), dup(1))
local function outer()
  local function get() return w end
  local first = get()
  local w = "local w"
  return first, get(), w
end
w = "global w"
show(outer())
local function shadow()
  local s = 1
  local get = function() return s end
  local s = 2
  return get(), s
end
show(shadow())
local function inner()
  function helper() return "helper" end
  return helper()
end
show(inner(), type(helper))
local function self_ref()
  local function fact(n) if n <= 1 then return 1 end return n * fact(n - 1) end
  return fact(5)
end
show(self_ref())

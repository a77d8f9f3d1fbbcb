-- `...` is exactly its own function's extra arguments.
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  print(select("#", ...) .. ": " .. table.concat(parts, " "))
end
local function count(...) return select("#", ...) end
show(count(), count(nil), count(1, nil), count(nil, nil, nil))
local function first(...) local a = ... return a end
show(first(), first(4, 5))
local function outer(...)
  local function inner(a, ...) return select("#", ...), ... end
  return inner(1)
end
show(outer(7, 8))
local function outer2(...)
  local function inner(a, ...) return ... end
  return inner(1, 2)
end
show(outer2(7, 8))
local function pack(...) return {...} end
show(#pack(), #pack(1, 2, 3))
local function mid(...) return ..., "end" end
show(mid(1, 2, 3))
show(select("#", mid()))
local function fwd(...) return count(...) end
show(fwd(), fwd(1, 2))
local function paren(...) return (...) end
show(paren(1, 2), select("#", paren()))
show(select("#", ...), ...)
local function t2(...) local t = {..., 9} return #t, t[1], t[2] end
show(t2(5, 6, 7))

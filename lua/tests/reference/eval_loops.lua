-- Each pass of a for loop has its own control variable and body locals.
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  print(select("#", ...) .. ": " .. table.concat(parts, " "))
end
local fs = {}
for i = 1, 3 do fs[i] = function() return i end end
show(fs[1](), fs[2](), fs[3]())
local gs = {}
for i = 1, 3 do local j = i * 10 gs[i] = function() return j end end
show(gs[1](), gs[3]())
local hs = {}
for k, v in ipairs({"a", "b", "c"}) do hs[k] = function() return k .. v end end
show(hs[1](), hs[2](), hs[3]())
local counters = {}
for i = 1, 2 do
  local n = 0
  counters[i] = function() n = n + 1 return n end
end
show(counters[1](), counters[1](), counters[2]())
y = "global"
local seen = {}
for i = 1, 3 do seen[i] = y local y = i end
show(seen[1], seen[2], seen[3])
local r = {}
for i = 1, 3 do i = i * 2 r[#r + 1] = i end
show(r[1], r[2], r[3])
local function step(s, c)
  c = c + 1
  if c > 3 then return nil end
  if c == 2 then return c, "v" end
  return c
end
x = "gx"
local out = ""
for c, x in step, nil, 0 do out = out .. c .. tostring(x) .. ";" end
show(out)
local ws = {}
local i = 0
while i < 3 do i = i + 1 local j = i ws[i] = function() return j end end
show(ws[1](), ws[3]())
local sum = 0
for n = 1, 100 do local sq = n * n sum = sum + sq end
show(sum)
y = false
local n = 0
repeat n = n + 1 local y = n >= 2 until y
show(n, y)

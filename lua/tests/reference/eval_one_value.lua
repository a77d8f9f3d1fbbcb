-- A call that gives several values where one is expected gives its first.
local function show(...)
  local parts = {}
  for i = 1, select("#", ...) do parts[i] = tostring((select(i, ...))) end
  print(select("#", ...) .. ": " .. table.concat(parts, " "))
end
local function two() return 1, 2 end
local function none() end
show(pcall(tostring, 1) == true, (pcall(tostring, 1)))
show(pcall(function() return math.modf(3.5) + 1 end))
show(two() + 10, -two(), two() .. "x", two() == 1)
local function list() return {1, 2, 3}, 9 end
show(#list(), list()[2])
local t = {two(), two()}
show(#t, t[1], t[2], t[3])
local u = {two(), k = 1}
show(#u)
local v = {two(), (two())}
show(#v)
show(two())
show((two()))
show(two(), "end")
show(select("#", two(), two()), select("#", (two())))
local a, b, c = two()
show(a, b, c)
local d, e = (two())
show(d, e)
local m = {}
m[two()] = "one"
show(m[1], m[2])
local s = {x = 5}
local function pair() return s, 3 end
show(pair().x)
if none() then show("no") else show("none is false") end
local n = 0
while two() == 1 and n < 2 do n = n + 1 end
show(n)
local function tail() return two() end
show(tail())
local function cut() return (two()) end
show(cut())

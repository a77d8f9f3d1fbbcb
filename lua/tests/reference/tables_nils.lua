-- A nil stored is no entry: the length is a border, ipairs stops at a nil, pairs never gives one.
local function line(label, value) print(label .. " = " .. tostring(value)) end
local function count(iterate, t)
    local n = 0
    for _ in iterate(t) do n = n + 1 end
    return n
end

local t = {1, 2, 3}
t[#t] = nil
line("t[#t] = nil: #t", #t)
t[#t + 1] = nil
line("t[#t + 1] = nil: #t", #t)
table.insert(t, 9)
line("then table.insert", table.concat(t, ","))

local u = {}
u[3] = "c"
u[1] = "a"
u[2] = "b"
line("filled 3, 1, 2: #u", #u)
line("its ipairs", count(ipairs, u))
line("its concat", table.concat(u, ","))

local h = {1, 2, 3, 4, 5}
h[5] = nil
h[4] = nil
line("{1..5} less 5 and 4: #h", #h)

local g = {}
g[1] = nil
g[2] = nil
line("nils into an empty table: #g", #g)
g[1] = "x"
line("then g[1] = 'x': #g", #g)

local stack = {}
for i = 1, 5 do stack[#stack + 1] = i * 10 end
local popped = 0
while #stack > 0 do
    stack[#stack] = nil
    popped = popped + 1
end
line("popped", popped)

local v = {1, 2, nil, 4}
line("ipairs over {1, 2, nil, 4}", count(ipairs, v))
local w = {a = 1, b = nil, c = 3}
line("pairs over {a = 1, b = nil, c = 3}", count(pairs, w))
local holes = {}
holes[1] = 1
holes[2] = 2
holes[3] = 3
holes[2] = nil
local keys = 0
for k, value in pairs(holes) do keys = keys + k end
line("pairs keys after holes[2] = nil", keys)
local r = {x = 1}
r.x = nil
line("r.x = nil: next(r)", next(r))

local m = {a = 1, b = 2, c = 3, d = 4, 10, 20}
local visited = 0
for k in pairs(m) do
    m[k] = nil
    visited = visited + 1
end
line("cleared while traversed: visited", visited)
line("then next(m)", next(m))

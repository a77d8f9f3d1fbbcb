-- table.sort's comparator answers whether a comes before b.
local function show(label, t) print(label .. ": " .. table.concat(t, " ")) end
local t = {5, 2, 8, 1, 9, 3}
table.sort(t, function(a, b) return a < b end)
show("a < b", t)
table.sort(t, function(a, b) return a > b end)
show("a > b", t)
table.sort(t)
show("default", t)
table.sort(t, function(a, b) return a % 3 < b % 3 or (a % 3 == b % 3 and a < b) end)
show("by a % 3, then a", t)
table.sort(t, function(a, b) if a > b then return 1 end return nil end)
show("a true value other than true", t)
local words = {"pear", "fig", "banana", "kiwi", "apple"}
table.sort(words, function(a, b) return #a < #b or (#a == #b and a < b) end)
show("by length, then text", words)
local people = {{name = "Ann", age = 31}, {name = "Bob", age = 25}, {name = "Cy", age = 40}}
table.sort(people, function(p, q) return p.age > q.age end)
local names = {}
for i, p in ipairs(people) do names[i] = p.name end
show("oldest first", names)
local one = {7}
table.sort(one, function(a, b) return a < b end)
show("one element", one)

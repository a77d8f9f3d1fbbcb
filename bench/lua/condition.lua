-- A dialogue-style condition parsed and run 1e5 times in one environment, as conversations do.
Variable = { Gold = 25 }
Actor = { Player = { Visited = true } }
-- One compile call for both dialects: ours takes the environment, the other a chunk name.
local compile = loadstring and function(text) return loadstring(text, _G) end or function(text) return load(text) end
local text = "return Variable[\"Gold\"] >= 10 and Actor[\"Player\"].Visited == true"
local passed = 0
for i = 1, 100000 do
  if compile(text)() then passed = passed + 1 end
end
result = passed
